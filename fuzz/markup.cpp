// The colour markup: every run of a label is text of the markup in its order with the tags taken
// out, runs are never empty, and text without a tag is one run in the base colour.
#include "fuzz/FuzzCheck.h"
#include "platform/ui/RichText.h"

#include <cstdint>
#include <string>
#include <string_view>

using holdout::fuzz::Check;

namespace {

bool IsSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const engine::Color base{0.25f, 0.5f, 0.75f, 1.0f};
    const auto runs = ui::RichText::Parse(markup, base);
    std::string shown;
    for (const auto& run : runs) {
        Check(!run.text.empty(), "an empty run");
        shown += run.text;
    }
    Check(IsSubsequence(shown, markup), "the runs are not the markup with tags taken out");
    if (!markup.empty() && markup.find('<') == std::string_view::npos) {
        Check(runs == ui::RichText::Plain(markup, base), "text without tags is not one plain run");
    }
    return 0;
}
