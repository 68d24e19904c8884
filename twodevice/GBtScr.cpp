/*
 * Connects the game to a two-device transport. Update polls the link, and its reports come back
 * through the listener set in Start, where they change the connection flags, the device list or
 * the last message. Calls of the game go the other way through link(), which picks the transport
 * on first use. A search keeps three parallel lists, found_, heard_ and entries_, in which the
 * same index means the same device, so they have to grow and shrink together.
 */
#include "twodevice/GBtScr.h"

#include "platform/engine/World.h"
#include "platform/link/NullTransport.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/SingleInstance.h"
#include "twodevice/DeviceBt.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace holdout {

void GBtScr::Awake() {
    first = SingleInstance::KeepFirst(*this, first);
}

void GBtScr::Start() {
    devicelink::Transport& t = link();
    // The link outlives no component: every report goes through a handle that reads "gone" after us.
    const engine::Ref<engine::Component> self(this);
    // The cast holds because self was made from this very component. Once it is gone the pointer
    // is null and the callbacks do nothing.
    auto me = [self] { return static_cast<GBtScr*>(self.get()); };
    // The callbacks are given by position, so their order has to match the listener's. The last
    // two only store a reason, to be read later through lastRefusal and lastFailure.
    t.setListener({
        [me] { if (GBtScr* g = me()) g->GBt_OnConnected(); },
        [me] { if (GBtScr* g = me()) g->GBt_OnDisconnected(); },
        [me](const std::string& reason) { if (GBtScr* g = me()) g->GBt_OnConnectFailed(reason); },
        [me](const devicelink::Transport::Device& d) { if (GBtScr* g = me()) g->GBt_OnDeviceFounded(d.name, d.address); },
        [me](const Bytes& m) { if (GBtScr* g = me()) g->GBt_OnMessage(m); },
        [me](devicelink::Refusal why) { if (GBtScr* g = me()) g->refusal_ = why; },
        [me](devicelink::JoinFailure why) { if (GBtScr* g = me()) g->failure_ = why; },
    });
}

void GBtScr::Update() {
    link().Poll();
    // Runs after the poll, so a device reported in this frame renews its time before the silent
    // ones are dropped.
    ForgetSilent();
}

void GBtScr::ForgetSilent() {
    const double now = world().clock().time();
    for (std::size_t i = 0; i < found_.size();) {
        // The index moves on only when a device stays; after an erase the next one has slid into
        // place i. A device last heard at 10.0 goes at 13.0, because 3.0 is no longer below the
        // limit.
        if (now - heard_[i] < kForgetAfter) {
            ++i;
            continue;
        }
        // The reference is empty for a device that was listed without an entry; its row still has
        // to leave all three lists.
        if (engine::GameObject* entry = entries_[i].get()) world().Destroy(entry);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        found_.erase(found_.begin() + static_cast<std::ptrdiff_t>(i));
        heard_.erase(heard_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GBtScr::OnDestroy() {
    // Looks at transport_ itself, since link() would choose a transport just to clear its
    // listener.
    if (transport_ != nullptr) transport_->setListener({});
}

devicelink::Transport& GBtScr::link() {
    // The choice is made once and then kept in transport_, so setTransport has to come before any
    // call that reaches link().
    if (transport_ == nullptr) {
        if (!owned_) {
            if (devicelink::Transport* service = world().service<devicelink::Transport>()) {
                // Only a plain pointer to the service is kept; owned_ stays empty in this case.
                transport_ = service;
                return *transport_;
            }
            owned_ = std::make_shared<devicelink::NullTransport>();
        }
        transport_ = owned_.get();
    }
    return *transport_;
}

void GBtScr::GBt_SendMessage(Bytes myarray) {
    // A message that cannot be sent is gone: it is neither queued nor tried again.
    if (!link().Send(std::move(myarray))) spdlog::debug("not connected: a message of the two-device link was dropped");
}

void GBtScr::GBt_ServerCreate() {
    // ConnectToDevice clears this flag again, so the later of the two calls decides which role the
    // device has.
    isServer = true;
    isPairFailed = false;
    link().Listen(uuid);
}

void GBtScr::GBt_Find() {
    for (const auto& entry : entries_) world().Destroy(entry.get());
    entries_.clear();
    found_.clear();
    heard_.clear();
    link().StartDiscovery();
}

void GBtScr::GBt_CancelBT() { link().StopDiscovery(); }

void GBtScr::ConnectToDevice(const std::string& name, const std::string& address) {
    spdlog::info("connecting to '{}' ({})", name, address);
    isServer = false;
    isPairFailed = false;
    // Resets what the previous attempt left before Connect starts, so that lastRefusal and
    // lastFailure speak of this attempt only.
    refusal_ = devicelink::Refusal::None;
    failure_ = devicelink::JoinFailure::Other;
    BluetoothAddress = address;
    link().StopDiscovery();
    link().Connect(address, uuid);
}

void GBtScr::Disconnect() {
    // Nothing more is applied from the other device from now on, whenever the link confirms it.
    isConnected = false;
    link().Disconnect();
}

void GBtScr::GBt_EnableBluetooth() { link().SetRadioEnabled(true); }

void GBtScr::GBt_DisableBluetooth() { link().SetRadioEnabled(false); }

void GBtScr::GBt_Debug(const std::string& mess) { spdlog::debug("{}", mess); }

void GBtScr::GBt_OnConnected() {
    isConnected = true;
    isPairFailed = false;
}

void GBtScr::GBt_OnDisconnected() { isConnected = false; }

void GBtScr::GBt_OnConnectFailed(const std::string& reason) {
    spdlog::info("two-device link: {}", reason);
    isPairFailed = true;
}

void GBtScr::GBt_OnMessage(const Bytes& message) {
    // Stored before the listener runs, so GetMessArray already holds the new message during that
    // call. With no listener set, the message just stays here until the next one.
    GetMessArray = message;
    if (listener_) listener_(message);
}

void GBtScr::GBt_OnDeviceFounded(const std::string& name, const std::string& address) {
    const devicelink::Transport::Device device{name, address};
    const double now = world().clock().time();
    // A repeated report of a listed device only renews its time; it makes no second entry.
    if (auto known = std::find(found_.begin(), found_.end(), device); known != found_.end()) {
        heard_[static_cast<std::size_t>(known - found_.begin())] = now;
        return;
    }
    // With 32 devices listed, a 33rd is ignored until ForgetSilent or a new search makes room; it
    // can then be added by a later report.
    if (found_.size() >= kMaxDevices) return;
    found_.push_back(device);
    heard_.push_back(now);
    engine::GameObject* content = Content.get();
    if (!DeviceObj || content == nullptr) {
        entries_.emplace_back();  // listed without an entry: the lists stay side by side
        return;
    }
    engine::GameObject& entry = world().Instantiate(*DeviceObj.get(), content->transform().position(), {},
                                                    &content->transform());
    entries_.emplace_back(&entry);
    if (auto* button = entry.GetComponent<DeviceBt>()) button->SetDevice(name, address);
}

GBtScr* GBtScr::Of(engine::World& world) { return SharedObjects::Get<GBtScr>(world, kObjectName); }

void GBtScr::Register(engine::Registry& r) {
    r.Add<GBtScr>("GBtScr")
        .field("DeviceObj", &GBtScr::DeviceObj)
        .field("LogObj", &GBtScr::LogObj)
        .field("Content", &GBtScr::Content)
        .field("uuid", &GBtScr::uuid)
        .field("BluetoothAddress", &GBtScr::BluetoothAddress)
        .field("isServer", &GBtScr::isServer)
        .field("isConnected", &GBtScr::isConnected)
        .field("isPairFailed", &GBtScr::isPairFailed)
        .method("GBt_ServerCreate", &GBtScr::GBt_ServerCreate)
        .method("GBt_Find", &GBtScr::GBt_Find)
        .method("GBt_CancelBT", &GBtScr::GBt_CancelBT)
        .method("Disconnect", &GBtScr::Disconnect)
        .method("GBt_EnableBluetooth", &GBtScr::GBt_EnableBluetooth)
        .method("GBt_DisableBluetooth", &GBtScr::GBt_DisableBluetooth)
        .method("GBt_OnConnected", &GBtScr::GBt_OnConnected)
        .method("GBt_OnDisconnected", &GBtScr::GBt_OnDisconnected)
        .method("GBt_Debug", &GBtScr::GBt_Debug);
}

}  // namespace holdout
