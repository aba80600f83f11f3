#pragma once

#include "platform/ui/Orientation.h"
#include "platform/ui/ViewController.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

// A screen that writes its life cycle into a shared log ("B.viewWillAppear") and shows its name.
class LoggingScreen : public platform::ViewController
{
public:
    LoggingScreen(const QString& name, QStringList* log,
                  platform::InterfaceOrientationMask orientations = platform::orientation::allButUpsideDown())
        : m_name(name)
        , m_log(log)
        , m_orientations(orientations)
    {
        setTitle(name);
    }

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override { return m_orientations; }
    QString className() const override { return m_name + "Screen"; }
    QList<platform::InterfaceOrientation> rotations;

protected:
    void viewDidLoad() override
    {
        note("viewDidLoad");
        auto* layout = new QVBoxLayout(view());
        auto* label = new QLabel(m_name, view());
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    void didRotateFromInterfaceOrientation(platform::InterfaceOrientation) override
    {
        rotations << interfaceOrientation();
    }

private:
    void note(const char* what)
    {
        if (m_log)
            *m_log << m_name + "." + what;
    }

    QString m_name;
    QStringList* m_log;
    platform::InterfaceOrientationMask m_orientations;
};
