#pragma once

#include "platform/ui/containers/ViewController.h"

#include <QList>
#include <QPointer>

namespace platform {

// Master and detail side by side: the master 320 points wide on the left, the detail filling the
// rest. Owns both.
class SplitViewController : public ViewController
{
    Q_OBJECT
public:
    explicit SplitViewController(QObject* owner = nullptr);

    static constexpr int masterWidth = 320;

    // [master, detail]; takes ownership, replaced ones are deleted.
    QList<ViewController*> viewControllers() const;
    void setViewControllers(const QList<ViewController*>& controllers);
    ViewController* masterViewController() const { return m_master; }
    ViewController* detailViewController() const { return m_detail; }

    QList<ViewController*> childViewControllers() const override { return viewControllers(); }
    QList<ViewController*> visibleChildViewControllers() const override { return viewControllers(); }

    void layoutPanes();

protected:
    void loadView() override;

private:
    void install(ViewController* controller);

    QPointer<ViewController> m_master;
    QPointer<ViewController> m_detail;
};

} // namespace platform
