// The LAN announcements: what is accepted is a port and a clean name, it encodes back to an
// announcement that reads the same, and any bytes cleaned as a name stay clean.
#include "fuzz/FuzzCheck.h"
#include "platform/link/LanAnnouncement.h"
#include "platform/prefs/PrefValues.h"

#include <cstdint>
#include <string_view>

using devicelink::LanAnnouncement;
using holdout::fuzz::Check;

namespace {

void CheckClean(const std::string& name) {
    Check(name.size() <= LanAnnouncement::kMaxName, "a name is longer than allowed");
    Check(prefs::PrefValues::IsValidUtf8(name), "a name is not UTF-8");
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        Check(u >= 0x20 && u != 0x7F && c != '<' && c != '>', "a name holds a control character or a bracket");
    }
    Check(LanAnnouncement::CleanName(name) == name, "a clean name changes when cleaned again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    CheckClean(LanAnnouncement::CleanName(datagram));
    const auto announcement = LanAnnouncement::Parse(datagram);
    if (!announcement) return 0;
    Check(announcement->port != 0, "an announcement of port 0");
    CheckClean(announcement->name);
    const std::string again = announcement->Encode();
    Check(again.size() <= LanAnnouncement::kMaxDatagram, "an announcement encodes longer than a datagram");
    const auto reread = LanAnnouncement::Parse(again);
    Check(reread && reread->port == announcement->port && reread->name == announcement->name,
          "an announcement does not read back as itself");
    return 0;
}
