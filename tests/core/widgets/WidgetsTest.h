#pragma once

#include "support/UITest.h"

#include "platform/ui/containers/ViewController.h"

#include <QImage>
#include <QWidget>

// A plain screen as the window's root whose view fills the screen; the widgets of a case go into it.
class WidgetsHostScreen : public platform::ViewController
{
public:
    QString className() const override { return QStringLiteral("WidgetsHostScreen"); }
};

class WidgetsTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        showHost();
    }

    // A new host screen (after startApplication, for instance).
    void showHost()
    {
        m_host = showRoot(new WidgetsHostScreen);
        m_host->view()->setGeometry(QRect(QPoint(0, 0), window().screenSize()));
    }

    QWidget* hostView() { return m_host->view(); }

    template <typename T>
    T* place(T* widget, const QRect& frame, QWidget* parent = nullptr)
    {
        widget->setParent(parent ? parent : hostView());
        widget->setGeometry(frame);
        widget->show();
        return widget;
    }

    // What a widget draws, one pixel a point.
    static QImage drawn(QWidget* widget)
    {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static int greyOf(const QColor& c) { return (c.red() + c.green() + c.blue()) / 3; }

    WidgetsHostScreen* m_host = nullptr;
};
