#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

/// What the general controller asks of the two-device transport front on "GBtObj" (the front's
/// component implements this beside engine::Component, so the game core does not depend on the
/// two-device code). Every call runs on the main thread.
class LinkFront {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ReceiveListener = std::function<void(const Bytes& message)>;

    /// The name of the front's object in every scene.
    static constexpr std::string_view kObjectName = "GBtObj";

    virtual ~LinkFront();

    /// The front's connection flag: true while the other device is connected.
    virtual bool IsLinkConnected() const = 0;
    /// Each message of the other device is handed to `myMethod` once, whole, in order.
    virtual void GBt_SetRecieveListener(ReceiveListener myMethod) = 0;
    virtual void GBt_SendMessage(Bytes myarray) = 0;
    virtual void GBt_ServerCreate() = 0;
    virtual void Disconnect() = 0;
    virtual void GBt_EnableBluetooth() = 0;
    virtual void GBt_DisableBluetooth() = 0;
    virtual void GBt_Debug(const std::string& mess) = 0;

protected:
    LinkFront() = default;
    LinkFront(const LinkFront&) = default;
    LinkFront& operator=(const LinkFront&) = default;
};

}  // namespace holdout
