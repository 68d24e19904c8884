/*
 * Runs the rating window: a star click records the rating and repaints the row, and OK closes the
 * window, opening the link only for a full rating. Both commands are ignored for a short time
 * after the window is enabled, measured from the moment OnEnable notes.
 */
#include "menus/RateUsScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "platform/engine/LinkOpener.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

void RateUsScr::OnEnable() { shownAt_ = world().clock().time(); }

bool RateUsScr::Deaf() const { return world().clock().time() - shownAt_ < kDeafFor; }

void RateUsScr::Start() {
    _GeneralScr = GeneralScr::Of(world());
    // A wrong setup is only reported; ClickStar checks the sizes again before it uses either list.
    if (Stars.size() < static_cast<std::size_t>(kStars) || StarImgs.size() < 2) {
        spdlog::error("{}: the rate-us window needs {} stars and 2 star pictures (has {} and {})", gameObject().name(),
                      kStars, Stars.size(), StarImgs.size());
    }
}

void RateUsScr::ClickStar(const std::string& num) {
    if (Deaf()) return;
    const std::optional<std::int32_t> n = UniScrs::ParseInt32(num);
    // Text that is no number, or a number outside 1 to kStars, leaves the earlier rating as it
    // was.
    if (!n || *n < 1 || *n > kStars) return;
    Number = *n;
    if (StarImgs.size() >= 2) {
        for (std::int32_t i = 0; i < kStars && i < static_cast<std::int32_t>(Stars.size()); ++i) {
            engine::GameObject* star = Stars[static_cast<std::size_t>(i)].get();
            auto* image = star != nullptr ? star->GetComponent<ui::Image>() : nullptr;
            if (image == nullptr) continue;
            // Stars up to the rating get picture 1 and the rest picture 0: with Number 3, entries
            // 0, 1 and 2 are lit.
            image->setSprite(StarImgs[i <= Number - 1 ? 1 : 0].value);
        }
    }
    PlayClick();
}

void RateUsScr::ClickOk() {
    if (Deaf()) return;
    PlayClick();
    if (Number == kStars) {
        if (auto* opener = world().service<engine::LinkOpener>()) {
            opener->Open(UrlToOpen);
        } else {
            spdlog::warn("{}: no way to open links here", gameObject().name());
        }
    }
    // The window goes whatever the rating was, and also when the link could not be opened.
    world().Destroy(&gameObject());
}

void RateUsScr::PlayClick() const {
    if (GeneralScr* g = _GeneralScr.get()) g->PlaySound(Cue::Click);
}

void RateUsScr::Register(engine::Registry& r) {
    r.Add<RateUsScr>("RateUsScr")
        .field("Stars", &RateUsScr::Stars)
        .field("Number", &RateUsScr::Number)
        .field("UrlToOpen", &RateUsScr::UrlToOpen)
        .field("StarImgs", &RateUsScr::StarImgs)
        .method("ClickStar", &RateUsScr::ClickStar)
        .method("ClickOk", &RateUsScr::ClickOk);
}

}  // namespace holdout
