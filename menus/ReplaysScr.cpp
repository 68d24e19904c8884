/*
 * Lists the kept replays a page of rows at a time and plays the one whose row is pressed. Open
 * copies the library's list into entries_ and returns to the first page; paging and playing then
 * work on that copy and on page_, so Open has to come first. Show redraws the rows, the page line
 * and the two arrows from these fields, and runs after each paging command. Show and PlayRow turn
 * a row into an entry by the same sum, so the two must change together.
 */
#include "menus/ReplaysScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace holdout {

namespace {

/// Texts of the outcomes: won, lost, left, out of time.
constexpr std::int32_t kWonText = 952, kLostText = 953, kLeftText = 954, kTimeoutText = 955;

void SetText(engine::GameObject* o, const std::string& text) {
    if (o == nullptr) return;
    auto* t = o->GetComponent<ui::Text>();
    if (t == nullptr) t = o->GetComponentInChildren<ui::Text>(true);
    if (t != nullptr) t->text = text;
}

/// 1 for "Game_level", n for "Game_leveln"; 0 for any other name.
int LevelNumber(const std::string& scene) {
    static const std::string base = "Game_level";
    if (scene.rfind(base, 0) != 0) return 0;
    if (scene.size() == base.size()) return 1;
    const std::string rest = scene.substr(base.size());
    // At most two characters, all digits, so stoi below cannot overflow: "Game_level12" gives 12,
    // while "Game_level123" and "Game_level_b" give 0.
    if (rest.size() > 2 || rest.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(rest);
}

}  // namespace

std::string ReplaysScr::RowText(const ReplayLibrary::Entry& e, const GeneralScr& texts) {
    const std::time_t t = static_cast<std::time_t>(e.recordedAt);
    std::tm local{};
    localtime_r(&t, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    const int level = LevelNumber(e.scene);
    // Level 3 takes text 10 + 3 - 1 = 12; a scene that is no numbered level goes by its own name.
    const std::string title = level > 0 ? texts.Text(kFirstLevelTitle + level - 1) : e.scene;
    // An outcome other than the three named here reads as out of time.
    const std::int32_t outcome = e.outcome == "win"      ? kWonText
                                 : e.outcome == "defeat" ? kLostText
                                 : e.outcome == "left"   ? kLeftText
                                                         : kTimeoutText;
    // Minutes are not split into hours: 257.4 seconds round to 257 and read "4:17", 3725 read
    // "62:05". The clamp keeps negative or huge lengths out of the format and the short buffer.
    const long total = std::clamp(std::lround(e.seconds), 0L, 99L * 3600);
    char length[24];
    std::snprintf(length, sizeof length, "%ld:%02ld", total / 60, total % 60);
    return std::string(date) + "    " + title + "    " + texts.Text(kPlayersText) + " " + std::to_string(e.players) +
           "    " + texts.Text(outcome) + "    " + length;
}

void ReplaysScr::Open() {
    auto* library = world().service<ReplayLibrary>();
    entries_ = library != nullptr ? library->List() : std::vector<ReplayLibrary::Entry>{};
    page_ = 0;
    if (auto* w = Window.get()) w->SetActive(true);
    Show();
}

void ReplaysScr::Close() {
    if (auto* w = Window.get()) w->SetActive(false);
}

void ReplaysScr::NextPage() {
    if (page_ + 1 < pages()) ++page_;
    Show();
}

void ReplaysScr::PrevPage() {
    if (page_ > 0) --page_;
    Show();
}

void ReplaysScr::PlayRow(const std::string& row) {
    int n = 0;
    try {
        n = std::stoi(row);
    } catch (const std::exception&) {
        return;
    }
    // With five rows, row 2 of the second page is 1 * 5 + 2 - 1 = 6, counted from 0.
    const int index = page_ * static_cast<int>(Rows.size()) + n - 1;
    auto* library = world().service<ReplayLibrary>();
    if (library == nullptr || n < 1 || n > static_cast<int>(Rows.size()) || index >= static_cast<int>(entries_.size())) {
        return;
    }
    library->Play(static_cast<std::size_t>(index));
}

// Rounds up: 11 entries on 5 rows make (11 + 5 - 1) / 5 = 3 pages. The result is at least 1, and
// the early return also keeps the division from meeting an empty Rows.
int ReplaysScr::pages() const {
    if (Rows.empty() || entries_.empty()) return 1;
    return static_cast<int>((entries_.size() + Rows.size() - 1) / Rows.size());
}

void ReplaysScr::Show() {
    const GeneralScr* texts = GeneralScr::Of(world());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        engine::GameObject* row = Rows[i].get();
        if (row == nullptr) continue;
        const std::size_t index = static_cast<std::size_t>(page_) * Rows.size() + i;
        const bool shown = index < entries_.size() && texts != nullptr;
        row->SetActive(shown);
        if (shown) SetText(row, RowText(entries_[index], *texts));
    }
    if (entries_.empty()) {
        SetText(PageTx.get(), texts != nullptr ? texts->Text(kNoReplaysText) : std::string());
    } else {
        SetText(PageTx.get(), std::to_string(page_ + 1) + " / " + std::to_string(pages()));
    }
    if (auto* prev = PrevBt.get()) prev->SetActive(page_ > 0);
    if (auto* next = NextBt.get()) next->SetActive(page_ + 1 < pages());
}

void ReplaysScr::Register(engine::Registry& r) {
    r.Add<ReplaysScr>("ReplaysScr")
        .field("Window", &ReplaysScr::Window)
        .field("Rows", &ReplaysScr::Rows)
        .field("PageTx", &ReplaysScr::PageTx)
        .field("PrevBt", &ReplaysScr::PrevBt)
        .field("NextBt", &ReplaysScr::NextBt)
        .method("Open", &ReplaysScr::Open)
        .method("Close", &ReplaysScr::Close)
        .method("NextPage", &ReplaysScr::NextPage)
        .method("PrevPage", &ReplaysScr::PrevPage)
        .method("PlayRow", &ReplaysScr::PlayRow);
}

}  // namespace holdout
