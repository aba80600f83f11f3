// The floor of the launch benchmarks: an empty Qt Widgets window of the phone's size that paints
// once and quits, as the program does with $TOLVANE_QUIT_AFTER_FIRST_PAINT, printing the same line
// at its first paint ("first painted root at SECONDS", the wall clock).
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class Floor : public QWidget
{
protected:
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    const auto now = std::chrono::system_clock::now().time_since_epoch();
                    std::fprintf(stderr, "first painted root at %.6f\n", std::chrono::duration<double>(now).count());
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return handled;
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Floor window;
    window.resize(375, 667);
    window.show();
    return app.exec();
}
