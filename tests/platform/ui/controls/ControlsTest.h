#pragma once

#include "support/UITest.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/ViewController.h"

#include <QApplication>
#include <QDir>
#include <QFile>

// A plain screen for controls: the controls of a case go into its view at fixed places.
class ControlsScreen : public platform::ViewController
{
public:
    QString className() const override { return QStringLiteral("ControlsScreen"); }

protected:
    void viewDidLoad() override
    {
        view()->setAutoFillBackground(true);
        QPalette palette = view()->palette();
        palette.setColor(QPalette::Window, QColor(242, 242, 242));
        view()->setPalette(palette);
    }
};

// The base of the controls' tests: a shown screen to put controls on, and pictures of our own.
class ControlsTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        showScreen();
    }

    // A new screen as the window's root (after startApplication, for instance).
    void showScreen()
    {
        m_screen = showRoot(new ControlsScreen);
        m_screen->view()->setGeometry(QRect(QPoint(0, 0), window().screenSize()));
    }

    QWidget* screenView() { return m_screen->view(); }

    template <typename T>
    T* place(T* widget, const QRect& frame)
    {
        widget->setParent(screenView());
        widget->setGeometry(frame);
        widget->show();
        return widget;
    }

    // A click at a point of a widget that reaches whatever is drawn there (a child, else the widget).
    static void touch(QWidget* widget, QPoint at)
    {
        QWidget* target = widget->childAt(at);
        if (!target)
            target = widget;
        click(target, target->mapFrom(widget, at));
    }

    // Writes small SVG pictures with these names into a resource folder of the case; each is a
    // square of its own colour, so that a screenshot or a pixel tells them apart.
    void addPictures(const QList<QPair<QString, QColor>>& pictures)
    {
        const QString dir = dataRoot() + "/pictures";
        QDir().mkpath(dir);
        for (const auto& [name, color] : pictures) {
            QFile file(dir + "/" + name + ".svg");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QString("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
                               "<rect x='2' y='2' width='16' height='16' rx='3' fill='%1'/></svg>")
                           .arg(color.name())
                           .toUtf8());
        }
        platform::Bundle::main().setResourceDirectoriesForTesting({dir});
    }

    ControlsScreen* m_screen = nullptr;
};
