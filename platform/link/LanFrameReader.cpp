/*
 * Turns a byte stream that arrives in pieces of any size into whole frames, and a frame into
 * bytes. Append adds to the end of buffer_ and Next takes from read_ on, so taken bytes stay in
 * front until there is a cheap moment to drop them. Once an error is set it stays: Append then
 * ignores its input and Next gives nothing.
 */
#include "platform/link/LanFrameReader.h"

namespace devicelink {

void LanFrameReader::Append(const std::uint8_t* data, std::size_t size) {
    if (error_ != Error::None) return;
    if (read_ > 0 && read_ == buffer_.size()) {
        buffer_.clear();
        read_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<LanFrameReader::Frame> LanFrameReader::Next() {
    if (error_ != Error::None) return std::nullopt;
    const std::size_t available = buffer_.size() - read_;
    if (available < 4) return std::nullopt;
    const std::uint8_t* p = buffer_.data() + read_;
    // The length counts the kind byte but not itself: a 3-byte body is announced as 00 00 00 04
    // and takes 8 bytes in all.
    const std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                 (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    // Judged on the length alone, before the body arrives: nobody makes us keep a huge buffer.
    if (length == 0) {
        error_ = Error::Malformed;
        return std::nullopt;
    }
    // Zero is ruled out above, so the subtraction cannot wrap round.
    if (length - 1 > maxBody_) {
        error_ = Error::TooLarge;
        return std::nullopt;
    }
    if (available < 4 + std::size_t{length}) return std::nullopt;
    const std::uint8_t kind = p[4];
    if (kind < static_cast<std::uint8_t>(Kind::Hello) || kind > static_cast<std::uint8_t>(Kind::Refused)) {
        error_ = Error::Malformed;
        return std::nullopt;
    }
    Frame frame{static_cast<Kind>(kind), Bytes(p + 5, p + 4 + length)};
    read_ += 4 + std::size_t{length};
    // Erasing moves the unread tail, so it waits until more than 64 KiB are taken and they make up
    // over half of the buffer.
    if (read_ > 64 * 1024 && read_ * 2 > buffer_.size()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
        read_ = 0;
    }
    return frame;
}

LanFrameReader::Bytes LanFrameReader::TakeRest() {
    Bytes rest(buffer_.begin() + static_cast<std::ptrdiff_t>(read_), buffer_.end());
    buffer_.clear();
    read_ = 0;
    return rest;
}

LanFrameReader::Bytes LanFrameReader::Encode(Kind kind, const std::uint8_t* body, std::size_t size) {
    const auto length = static_cast<std::uint32_t>(size + 1);
    Bytes out;
    out.reserve(size + 5);
    out.push_back(static_cast<std::uint8_t>(length >> 24));
    out.push_back(static_cast<std::uint8_t>(length >> 16));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(kind));
    if (size > 0) out.insert(out.end(), body, body + size);
    return out;
}

}  // namespace devicelink
