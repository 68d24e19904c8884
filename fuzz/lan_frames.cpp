// The LAN framing: the frames of a byte stream are the same however the network cuts it, each
// frame encodes back to the bytes it came from, and a spoiled stream stays spoiled. (A hello is one
// such frame, which the transport compares byte for byte with the one it expects.)
#include "fuzz/FuzzCheck.h"
#include "platform/link/LanFrameReader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using devicelink::LanFrameReader;
using holdout::fuzz::Check;

namespace {

struct Read {
    std::vector<LanFrameReader::Frame> frames;
    LanFrameReader::Error error = LanFrameReader::Error::None;
};

void Drain(LanFrameReader& reader, Read& out) {
    while (auto frame = reader.Next()) out.frames.push_back(std::move(*frame));
    out.error = reader.error();
}

bool Same(const Read& a, const Read& b) {
    if (a.error != b.error || a.frames.size() != b.frames.size()) return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        if (a.frames[i].kind != b.frames[i].kind || a.frames[i].body != b.frames[i].body) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Byte 0: the body limit; byte 1: how the stream is cut; the rest: the stream.
    const std::size_t maxBody = std::size_t{data[0]} * 8;
    const unsigned cut = data[1];
    const std::uint8_t* stream = data + 2;
    const std::size_t length = size - 2;

    LanFrameReader whole(maxBody);
    whole.Append(stream, length);
    Read all;
    Drain(whole, all);

    LanFrameReader pieces(maxBody);
    Read cutUp;
    std::uint32_t state = cut * 2654435761u + 1;
    for (std::size_t at = 0; at < length;) {
        state = state * 1103515245u + 12345u;
        const std::size_t piece = std::min<std::size_t>(length - at, (state >> 16) % 9);
        pieces.Append(stream + at, piece);
        at += piece;
        Drain(pieces, cutUp);
    }
    Drain(pieces, cutUp);
    Check(Same(all, cutUp), "the frames depend on how the stream is cut");

    // Every frame encodes back to the bytes it came from, in order, from the start of the stream.
    std::size_t at = 0;
    for (const auto& frame : all.frames) {
        const auto bytes = LanFrameReader::Encode(frame.kind, frame.body.data(), frame.body.size());
        Check(frame.body.size() <= maxBody, "a frame over the limit is delivered");
        Check(at + bytes.size() <= length && std::equal(bytes.begin(), bytes.end(), stream + at),
              "a frame does not encode back to its bytes");
        at += bytes.size();
    }
    if (all.error != LanFrameReader::Error::None) {
        whole.Append(stream, length);
        Check(!whole.Next() && whole.error() == all.error, "a spoiled stream reads on");
    }

    return 0;
}
