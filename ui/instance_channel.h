#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLocalServer;

namespace ruvo {

// How a later start of the program reaches the copy that runs.
class InstanceChannel {
public:
    virtual ~InstanceChannel() = default;
    // The running copy: `onMessage` gets every whole message sent, at most
    // `maxBytes` long; longer ones are dropped.
    virtual void Listen(std::size_t maxBytes, std::function<void(const std::string&)> onMessage) = 0;
    // A later copy: true once all of `message` is on its way to the running
    // one (which may still drop it).
    virtual bool Send(const std::string& message) = 0;
};

// A local socket in the login's runtime folder, the one the instance
// marker uses, and only while that folder gives group and others no access
// at all: anyone who could enter it could talk to the running copy.
class LocalInstanceChannel : public InstanceChannel {
public:
    LocalInstanceChannel();
    explicit LocalInstanceChannel(std::optional<std::string> folder);
    ~LocalInstanceChannel() override;
    LocalInstanceChannel(const LocalInstanceChannel&) = delete;
    LocalInstanceChannel& operator=(const LocalInstanceChannel&) = delete;

    void Listen(std::size_t maxBytes, std::function<void(const std::string&)> onMessage) override;
    bool Send(const std::string& message) override;

private:
    std::optional<std::string> socketPath_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace ruvo
