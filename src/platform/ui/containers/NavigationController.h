#pragma once

#include "platform/ui/app/Animation.h"
#include "platform/ui/containers/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace platform {

class NavigationBar;
class Toolbar;

// A stack of screens under a navigation bar (and an optional toolbar). Pushing takes ownership;
// popped screens are deleted once their transition has ended.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* owner = nullptr);

    QList<ViewController*> viewControllers() const;
    void setViewControllers(const QList<ViewController*>& controllers, bool animated = false);
    ViewController* topViewController() const;
    ViewController* rootViewController() const;
    // The top screen, or what it presents.
    ViewController* visibleViewController() const;

    void pushViewController(ViewController* controller, bool animated);
    // The popped screen (deleted after the transition), or none when only the root is left.
    ViewController* popViewController(bool animated);
    QList<ViewController*> popToRootViewController(bool animated);
    QList<ViewController*> popToViewController(ViewController* controller, bool animated);

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    Toolbar* toolbar();
    bool isToolbarHidden() const { return m_toolbarHidden; }
    void setToolbarHidden(bool hidden, bool animated = false);

    // The user's taps on the bar: the back button, or a button by its title or accessible name.
    bool tapBackButton();
    bool tapBarButton(const QString& titleOrName);

    // The root's back button leads elsewhere (a tab opened from the "More" list goes back to it).
    void setRootBackAction(const QString& title, std::function<void()> action);
    // Shows a screen owned elsewhere on top; popping it gives it back through the callback.
    void pushBorrowedViewController(ViewController* controller, std::function<void(ViewController*)> giveBack);

    InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation to) const override;
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
    QList<ViewController*> childViewControllers() const override { return viewControllers(); }
    QList<ViewController*> visibleChildViewControllers() const override;

    void refreshBar();
    void refreshToolbar();
    void layoutStack();
    // The top screen's view in the content area (loading it).
    void attachTopView();

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void back();
    void transition(ViewController* from, ViewController* to, bool animated, bool forward,
                    const QList<ViewController*>& removed);
    void adopt(ViewController* controller);
    void letGo(ViewController* controller);
    int statusBarInset() const;
    QRect contentRect() const;

    QList<QPointer<ViewController>> m_stack;
    QPointer<ViewController> m_borrowed;
    std::function<void(ViewController*)> m_giveBack;
    QWidget* m_content = nullptr;
    NavigationBar* m_bar = nullptr;
    Toolbar* m_toolbar = nullptr;
    bool m_barHidden = false;
    bool m_toolbarHidden = true;
    QString m_rootBackTitle;
    std::function<void()> m_rootBack;
    Animation m_transition;
};

} // namespace platform
