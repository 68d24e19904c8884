#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace devicelink {

/// Cuts the byte stream of a LAN connection into frames: a 4-byte big-endian length, then that many
/// bytes, of which the first says what the frame is and the rest is its body. A frame longer than
/// the limit or of an unknown kind spoils the stream for good: the connection must be closed.
class LanFrameReader {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class Kind : std::uint8_t {
        Hello = 1,      ///< the first frame of each side: which game and service it speaks
        Message = 2,    ///< one game message
        KeepAlive = 3,  ///< nothing, to show the connection lives while the game is quiet
        Refused = 4,    ///< an offered game turns the joining side away: one byte, the Refusal
    };
    enum class Error { None, TooLarge, Malformed };

    struct Frame {
        Kind kind = Kind::Message;
        Bytes body;
    };

    /// `maxBody`: the largest body accepted, in bytes.
    explicit LanFrameReader(std::size_t maxBody) : maxBody_(maxBody) {}

    void Append(const std::uint8_t* data, std::size_t size);
    /// The next whole frame, or nullopt when none is complete yet or the stream is spoiled (error()).
    std::optional<Frame> Next();
    Error error() const { return error_; }
    /// The bytes appended and not yet taken as frames, which the reader forgets.
    Bytes TakeRest();
    /// Bytes appended and not yet taken as frames.
    std::size_t buffered() const { return buffer_.size() - read_; }

    /// The bytes that carry one frame.
    static Bytes Encode(Kind kind, const std::uint8_t* body, std::size_t size);

private:
    std::size_t maxBody_;
    Bytes buffer_;
    std::size_t read_ = 0;  ///< bytes of buffer_ already taken
    Error error_ = Error::None;
};

}  // namespace devicelink
