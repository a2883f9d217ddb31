/*
 * Passes one message from a later start of the program to the running copy over a local socket. A
 * connection carries a single message with no length or end mark: Send writes it and disconnects,
 * and the disconnect makes the listening side hand over the bytes it gathered. Listening runs on
 * Qt's event loop, while Send blocks, with a time limit on each wait.
 */
#include "ui/instance_channel.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

#include "platform/instance_marker.h"

namespace ruvo {

namespace {

constexpr const char* kSocketName = "RuvoHandOver";
// Long enough for a busy desktop, short enough that a start which finds the
// running copy stuck still ends soon.
constexpr int kWaitMs = 3000;

// A full path, since Qt would put a bare name in the temporary folder. No folder, or one
// PrivateFolder refuses, gives none, and then Listen does nothing and Send returns false.
std::optional<std::string> SocketIn(const std::optional<std::string>& folder)
{
    const std::optional<std::string> privateFolder = folder ? PrivateFolder(*folder) : std::nullopt;
    if (!privateFolder) return std::nullopt;
    return *privateFolder + "/" + kSocketName;
}

}  // namespace

LocalInstanceChannel::LocalInstanceChannel() : LocalInstanceChannel(LoginRuntimeFolder()) {}

LocalInstanceChannel::LocalInstanceChannel(std::optional<std::string> folder) : socketPath_(SocketIn(folder)) {}

LocalInstanceChannel::~LocalInstanceChannel() = default;

void LocalInstanceChannel::Listen(std::size_t maxBytes, std::function<void(const std::string&)> onMessage)
{
    if (!socketPath_ || server_ != nullptr) return;
    const QString path = QFile::decodeName(socketPath_->c_str());
    // Only the copy that holds the marker listens, so a socket left there
    // is one a crashed copy left behind.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) return;
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this, maxBytes, onMessage] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            auto message = std::make_shared<std::string>();
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer, message, maxBytes] {
                const QByteArray bytes = peer->readAll();
                // The limit itself still fits: with maxBytes 10 and 6 bytes held, 4 more are kept
                // and 5 more end the connection.
                if (message->size() + static_cast<std::size_t>(bytes.size()) > maxBytes) {
                    // Emptied first, as abort emits disconnected and the handler below would pass
                    // on what is left.
                    message->clear();
                    peer->abort();
                    return;
                }
                message->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            });
            QObject::connect(peer, &QLocalSocket::disconnected, peer, [peer, message, onMessage] {
                if (!message->empty()) onMessage(*message);
                // Deleted later, as the peer is still emitting this signal.
                peer->deleteLater();
            });
            // A peer that neither finishes nor goes away is dropped.
            QTimer::singleShot(kWaitMs * 4, peer, [peer] { peer->abort(); });
        }
    });
}

bool LocalInstanceChannel::Send(const std::string& message)
{
    if (!socketPath_) return false;
    QLocalSocket socket;
    socket.connectToServer(QFile::decodeName(socketPath_->c_str()));
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(message.data(), static_cast<qint64>(message.size()));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kWaitMs)) return false;
    }
    socket.disconnectFromServer();
    // The socket may be closed already when nothing was left to write, and waiting for a
    // disconnect would then return false.
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(kWaitMs);
}

}  // namespace ruvo
