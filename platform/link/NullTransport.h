#pragma once

#include "platform/link/Transport.h"

namespace devicelink {

/// The link of a build or a machine without one: it never connects. Offering a service waits
/// forever, a search finds nothing, a connection attempt fails and messages go nowhere.
class NullTransport final : public Transport {
public:
    void Listen(const std::string& serviceId) override;
    void StartDiscovery() override {}
    void StopDiscovery() override {}
    void Connect(const std::string& address, const std::string& serviceId) override;
    void Disconnect() override {}
    bool Send(Bytes message) override;
    bool isConnected() const override { return false; }
    void SetRadioEnabled(bool enabled) override { radio_ = enabled; }
    bool isRadioEnabled() const override { return radio_; }

private:
    bool radio_ = false;
};

}  // namespace devicelink
