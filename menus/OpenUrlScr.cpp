/*
 * Passes the url field to the world's link opener when the ClickOpen command runs.
 */
#include "menus/OpenUrlScr.h"

#include "platform/engine/LinkOpener.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

namespace holdout {

void OpenUrlScr::ClickOpen() {
    auto* opener = world().service<engine::LinkOpener>();
    // Where no link opener exists, the click leaves only a warning.
    if (opener == nullptr) {
        spdlog::warn("{}: no way to open links here", gameObject().name());
        return;
    }
    opener->Open(url);
}

void OpenUrlScr::Register(engine::Registry& r) {
    r.Add<OpenUrlScr>("OpenUrlScr").field("url", &OpenUrlScr::url).method("ClickOpen", &OpenUrlScr::ClickOpen);
}

}  // namespace holdout
