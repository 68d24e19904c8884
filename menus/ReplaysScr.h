#pragma once

#include "core/ReplayLibrary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// The Replays window of the main menu: the kept replays a page at a time, newest first (date, level, players,
/// outcome, length); a row's button plays its replay. Sits on the menu's canvas; the window starts hidden.
class ReplaysScr : public engine::Component {
public:
    /// The window (tagged "Windows", so the menu's keys work its buttons only while it is up).
    engine::Ref<engine::GameObject> Window;
    /// The row buttons, top to bottom; each has a Text child.
    std::vector<engine::Ref<engine::GameObject>> Rows;
    /// Shows "page / pages", or that there are no replays yet.
    engine::Ref<engine::GameObject> PageTx;
    engine::Ref<engine::GameObject> PrevBt;
    engine::Ref<engine::GameObject> NextBt;

    // ----- Commands callable by name -----
    /// Shows the window with the replays as they are now.
    void Open();
    void Close();
    void NextPage();
    void PrevPage();
    /// Plays the replay of row `row` (1 first).
    void PlayRow(const std::string& row);

    static void Register(engine::Registry& r);

    /// One row's line: "2026-12-25 18:52   Outskirts   Players: 2   Won   4:17".
    static std::string RowText(const ReplayLibrary::Entry& e, const GeneralScr& texts);

    // Interface text numbers.
    static constexpr std::int32_t kNoReplaysText = 951;
    static constexpr std::int32_t kPlayersText = 6;
    static constexpr std::int32_t kFirstLevelTitle = 10;  ///< the title of level n is text 9 + n

private:
    void Show();
    int pages() const;

    std::vector<ReplayLibrary::Entry> entries_;
    int page_ = 0;
};

}  // namespace holdout
