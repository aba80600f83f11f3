/*
 * Gives the network tests a real HTTP peer on the loopback interface, plus helpers to wait for
 * events and to make a picture. The constructor moves the listening socket to a thread of its own
 * and returns once the port is open, so url() works at once. From then on parsing, the handler and
 * the writing of replies run on that thread. Tests see its progress through a mutex-guarded list
 * of requests and a semaphore with one permit per request. The destructor brings the socket back
 * before it stops the thread.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QCoreApplication>
#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <functional>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 on a thread of its own, for the network tests. Each request
// is answered by the handler; a handler that returns nothing leaves the request unanswered.
class LocalHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // Ignores case and returns the first match when a name occurs twice. A missing header
        // gives an empty value, the same as a header sent empty.
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [n, v] : headers)
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    return v;
            return {};
        }
    };
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
    };
    using Handler = std::function<std::optional<Reply>(const Request&)>;

    explicit LocalHttpServer(Handler handler)
        : m_handler(std::move(handler))
    {
        m_thread.start();
        // Queued while m_server still belongs to the calling thread; the pending call moves along
        // with the object in moveToThread() and so runs on m_thread. A direct call would open the
        // socket on the wrong thread.
        QMetaObject::invokeMethod(
            &m_server,
            [this] {
                m_server.listen(QHostAddress::LocalHost, 0);
                QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
                m_listening.release();
            },
            Qt::QueuedConnection);
        m_server.moveToThread(&m_thread);
        // Without this wait url() could read the port before listen() has chosen one.
        m_listening.acquire();
    }

    ~LocalHttpServer()
    {
        // A QObject has to be moved away by the thread it lives in, hence the blocking call into
        // the server's thread while its loop still runs. The accepted sockets are children of
        // m_server and move with it. Destroying this object on the server's own thread would
        // deadlock here.
        QMetaObject::invokeMethod(&m_server, [this] { m_server.close(); m_server.moveToThread(QCoreApplication::instance()->thread()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // The path needs its leading slash, as it follows the port directly. Port 0 in listen() lets
    // the system choose, so servers do not collide.
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }

    // Blocks until the server has received that many requests (a wait for an event, not a sleep).
    bool waitForRequests(int count, int timeoutMSecs = 20000) { return m_received.tryAcquire(count, timeoutMSecs); }

    // Returns a copy, which stays valid while the server thread adds more.
    std::vector<Request> requests()
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Holds the bytes of one connection between readyRead signals, since a request may
            // arrive in pieces. The lambda shares ownership, so the buffer goes with the socket.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                // One read may hold several requests on a kept-alive connection, so it parses
                // until the rest is incomplete.
                while (true) {
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    Request request;
                    const QList<QByteArray> lines = buffer->left(end).split('\n');
                    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                    request.method = first.value(0);
                    request.target = first.value(1);
                    qsizetype length = 0;
                    for (qsizetype i = 1; i < lines.size(); ++i) {
                        // Only the first colon separates, so "X-Time: 10:30" keeps the value
                        // "10:30".
                        const qsizetype colon = lines[i].indexOf(':');
                        if (colon < 0)
                            continue;
                        request.headers.push_back({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
                        if (request.headers.back().first.compare("Content-Length", Qt::CaseInsensitive) == 0)
                            length = request.headers.back().second.toLongLong();
                    }
                    // The 4 is the blank line's CRLF CRLF. With headers ending at 60 and a body of
                    // 7, 71 bytes are needed; with fewer, the buffer stays whole and is parsed
                    // again at the next read. Without a Content-Length the length is 0.
                    if (buffer->size() < end + 4 + length)
                        return;
                    request.body = buffer->mid(end + 4, length);
                    buffer->remove(0, end + 4 + length);
                    const std::optional<Reply> reply = m_handler(request);
                    {
                        // Recorded before the permit is released and the reply is written, so
                        // whoever has waited for a request or got its answer also finds it in
                        // requests(). The handler runs outside the lock.
                        QMutexLocker lock(&m_mutex);
                        m_requests.push_back(request);
                    }
                    m_received.release();
                    if (reply) {
                        // The connection stays open, so the client finds the end of the body by
                        // Content-Length, which counts bytes: "Hallo Welt ✓" is 14, not 12.
                        socket->write("HTTP/1.1 " + QByteArray::number(reply->status) + " X\r\nContent-Type: "
                                      + reply->contentType + "\r\nContent-Length: " + QByteArray::number(reply->body.size())
                                      + "\r\nConnection: keep-alive\r\n\r\n" + reply->body);
                    }
                }
            });
        }
    }

    Handler m_handler;
    QThread m_thread;
    QTcpServer m_server;
    QSemaphore m_listening;
    QSemaphore m_received;
    QMutex m_mutex;
    std::vector<Request> m_requests;
};

// Runs the main event loop until the condition holds: waits for events, with a short wake-up for
// what other threads change and a generous bound, never a sleep.
inline bool pumpEventsUntil(const std::function<bool()>& condition)
{
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(20000);
    QTimer wake;
    wake.start(5);
    while (!condition() && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

// A picture as a server sends it: PNG bytes of one colour.
inline QByteArray samplePng(QSize size = {4, 3}, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
