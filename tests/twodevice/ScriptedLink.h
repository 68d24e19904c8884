/*
 * Stands in for a real connection by posting events when a test asks for them, while calls made on
 * it have no effect beyond counting searches. It never counts as connected, even after Connects,
 * and lookingUp changes only when the test sets it.
 */
#pragma once

#include "platform/link/Transport.h"

#include <string>

namespace holdout::testing {

/// A link the test speaks for: it counts the searches and reports what the test tells it to.
class ScriptedLink final : public devicelink::Transport {
public:
    int searches = 0;
    void Listen(const std::string&) override {}
    void StartDiscovery() override { ++searches; }
    void StopDiscovery() override {}
    void Connect(const std::string&, const std::string&) override {}
    void Disconnect() override {}
    bool Send(Bytes) override { return false; }
    bool isConnected() const override { return false; }
    void SetRadioEnabled(bool) override {}
    bool isRadioEnabled() const override { return true; }
    bool isLookingUp() const override { return lookingUp; }
    bool lookingUp = false;
    // Derives the address from the name, "A" giving "A:1". Hear takes both, so two devices can
    // share a name.
    void Found(const std::string& name) { Post(DeviceFound{{name, name + ":1"}}); }
    void Hear(const std::string& name, const std::string& address) { Post(DeviceFound{{name, address}}); }
    void Fails(devicelink::JoinFailure why = devicelink::JoinFailure::Other) { Post(ConnectFailed{"test", devicelink::Refusal::None, why}); }
    void Connects() { Post(Connected{}); }
};

}  // namespace holdout::testing
