#pragma once

#include "core/LinkFront.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/link/Transport.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout {

/// The two-device transport front on "GBtObj": offers or finds the game's service, connects,
/// sends and hands every received message to the listener. It lives for the whole run; a later
/// scene's duplicate removes itself. Everything the link reports arrives in this component's
/// Update, on the main thread.
///
/// The link is the transport set with setTransport, else the world's devicelink::Transport
/// service, else one that never connects.
class GBtScr : public engine::Component, public LinkFront {
public:
    /// Template of one entry of the device list; its "DeviceBt" component gets Name and Address.
    engine::TemplateRef DeviceObj;
    engine::Ref<engine::GameObject> LogObj;
    /// Where the device list entries go.
    engine::Ref<engine::GameObject> Content;
    /// The service both devices offer and look for (the same on both; a scene may change it).
    std::string uuid = "054e7803-abdc-4d80-b1f6-28e9db94c4e5";
    /// The last message received.
    Bytes GetMessArray;
    /// The address last connected to.
    std::string BluetoothAddress;
    /// This device offers the service.
    bool isServer = false;
    /// The other device is connected.
    bool isConnected = false;
    /// The last connection attempt failed.
    bool isPairFailed = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Uses this transport instead of the world's (before Start).
    void setTransport(std::shared_ptr<devicelink::Transport> transport) { owned_ = std::move(transport); }

    // What the game calls.
    bool IsLinkConnected() const override { return isConnected; }
    void GBt_SetRecieveListener(ReceiveListener myMethod) override { listener_ = std::move(myMethod); }
    void GBt_SendMessage(Bytes myarray) override;
    void GBt_ServerCreate() override;
    /// Starts a device search; the entries of an earlier search are removed.
    void GBt_Find();
    /// Stops a device search.
    void GBt_CancelBT();
    void ConnectToDevice(const std::string& name, const std::string& address);
    void Disconnect() override;
    void GBt_EnableBluetooth() override;
    void GBt_DisableBluetooth() override;
    void GBt_Debug(const std::string& mess) override;

    // What the link reports.
    void GBt_OnConnected();
    void GBt_OnDisconnected();
    void GBt_OnConnectFailed(const std::string& reason);
    void GBt_OnMessage(const Bytes& message);
    void GBt_OnDeviceFounded(const std::string& name, const std::string& address);

    /// The devices the current search shows, in the order found: at most kMaxDevices, each
    /// forgotten kForgetAfter seconds after it was last heard.
    const std::vector<devicelink::Transport::Device>& foundDevices() const { return found_; }
    static constexpr std::size_t kMaxDevices = 32;
    static constexpr double kForgetAfter = 3.0;

    // Pairing.
    /// The join code of this device's offer, for its player to tell the other; empty when none.
    std::string OfferCode() { return link().offerCode(); }
    /// The code the next connection attempt gives.
    void SetJoinCode(const std::string& code) { link().setJoinCode(code); }
    /// Every offer asks for this code (headless runs); anything but four digits: random codes.
    void SetFixedOfferCode(const std::string& code) { link().setFixedOfferCode(code); }
    /// Why the last attempt was turned away by the other device; None when it was not.
    devicelink::Refusal lastRefusal() const { return refusal_; }
    /// What kind of failure the last attempt met (Other while none, or none known).
    devicelink::JoinFailure lastFailure() const { return failure_; }
    /// The last attempt is still looking up the other computer's name.
    bool LookingUp() { return link().isLookingUp(); }
    /// Joins by a typed address ("host[:port]").
    void ConnectToAddress(const std::string& address) { ConnectToDevice(address, address); }

    /// The front of the run ("GBtObj"), or nullptr; kept and found again as SharedObjects does.
    static GBtScr* Of(engine::World& world);
    static void Register(engine::Registry& r);

private:
    devicelink::Transport& link();

    bool first = false;
    std::shared_ptr<devicelink::Transport> owned_;
    devicelink::Transport* transport_ = nullptr;
    ReceiveListener listener_;
    /// Forgets the devices not heard for kForgetAfter seconds.
    void ForgetSilent();

    std::vector<devicelink::Transport::Device> found_;
    std::vector<double> heard_;  ///< when each of found_ was last heard
    std::vector<engine::Ref<engine::GameObject>> entries_;
    devicelink::Refusal refusal_ = devicelink::Refusal::None;
    devicelink::JoinFailure failure_ = devicelink::JoinFailure::Other;
};

}  // namespace holdout
