/*
 * Keeps a text in step with the transport front's join code: the front is looked up once at the
 * start and its code read again on every update, so a changed code appears without being
 * announced.
 */
#include "twodevice/OfferCodeLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "twodevice/GBtScr.h"

namespace holdout {

void OfferCodeLabel::Start() {
    front_ = GBtScr::Of(world());
}

void OfferCodeLabel::Update() {
    GBtScr* front = front_.get();
    auto* text = gameObject().GetComponent<ui::Text>();
    if (front == nullptr || text == nullptr) return;
    // Four digits, spaced for reading aloud.
    const std::string code = front->OfferCode();
    std::string shown;
    for (const char c : code) {
        if (!shown.empty()) shown += ' ';
        shown += c;
    }
    // Written only when it differs; an empty code clears the label.
    if (text->text != shown) text->text = shown;
}

void OfferCodeLabel::Register(engine::Registry& r) { r.Add<OfferCodeLabel>("OfferCodeLabel"); }

}  // namespace holdout
