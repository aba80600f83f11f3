#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

class QLockFile;
class QSocketNotifier;

namespace platform {

// One running instance per data root. The first start takes a lock file in the root and listens
// on a local socket named from a hash of the root (socket paths are limited to 107 bytes); a
// later start hands its messages to it and ends. A lock or socket left by a process that is gone
// is taken over at once. Held by the process (main()), never by one launch of the application.
//
// Plain Unix-domain sockets on the event loop, so a launch needs no network library. The socket
// is reachable by the user only (its file is the user's alone, and a peer of another
// user is refused). A message is one line of UTF-8, at most kMaxMessageBytes; an empty one asks
// the first instance to come to the front. Longer or malformed input is dropped with a console
// line. The first instance answers each message once received, so a later start that gets no
// answer within the time-out says so instead of waiting for ever.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // Linux caps one command-line argument at 128 KiB; nothing longer can come from the desktop.
    static constexpr qsizetype kMaxMessageBytes = 128 * 1024;
    static constexpr int kDefaultAnswerTimeoutMSecs = 4000;

    enum class Outcome {
        First,      // this process is the one instance and listens
        HandedOver, // a running instance took the messages
        NoAnswer,   // the lock is held but its holder did not answer in time
        Failed,     // the lock or the socket could not be set up
    };

    explicit SingleInstance(const QString& dataRoot, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock file (its write waits for the disk) on the calling thread, so that a start
    // made later on the main thread finds it done; start() takes it itself when nothing did.
    void takeLock();
    // `messages` empty: ask the running instance to come to the front.
    Outcome start(const QStringList& messages, int answerTimeoutMSecs = kDefaultAnswerTimeoutMSecs);
    // What went wrong, for the user, after NoAnswer or Failed.
    QString errorText() const { return m_error; }

    QString lockFilePath() const;
    static QString socketPathFor(const QString& dataRoot);

signals:
    void messageReceived(const QString& message);
    void activationRequested();

private:
    struct Peer;
    enum class LockState { NotTried, Trying, Taken, HeldElsewhere, Failed };

    LockState waitForLock(); // until no other thread is taking it
    bool listen();
    Outcome handOver(const QStringList& messages, int answerTimeoutMSecs);
    void accept();
    void readFrom(int fd);
    void drop(int fd);

    QString m_root;
    std::mutex m_lockMutex; // the lock's state, which takeLock() may set on another thread
    std::condition_variable m_lockTaken;
    LockState m_lockState = LockState::NotTried;
    std::unique_ptr<QLockFile> m_lock;
    int m_listenFd = -1;
    QString m_socketPath; // while listening
    QSocketNotifier* m_listener = nullptr;
    std::map<int, std::unique_ptr<Peer>> m_peers; // by descriptor
    QString m_error;
};

} // namespace platform
