#pragma once

#include "platform/ui/containers/ViewController.h"

#include <QColor>
#include <QPointer>
#include <QSize>

namespace platform {

enum class FormSheetTransitionStyle { SlideFromTop, SlideFromBottom, Fade, None };
enum class FormSheetKeyboardMovement { None, CenterVertically, AboveKeyboard };

// A small modal sheet of a given size in points over a dimmed screen, holding one controller
// (usually a navigation controller). Presented with presentViewController(); the presenter stays on
// screen. Its defaults are the small editors' settings: slides in from the top, shadow radius 2,
// black background at alpha 0.7 without blur, not closed by a tap on the background, centred, and
// centred above the keyboard while one is shown. The start and end of presenting and of dismissing
// are posted as notifications (object: the sheet), so that screens can react to a sheet closing.
// While a sheet is shown its content's orientations decide the window's.
class FormSheetController : public ViewController
{
    Q_OBJECT
public:
    FormSheetController(QSize size, ViewController* content, QObject* owner = nullptr);
    ~FormSheetController() override;

    static QString willPresentNotification(); // "FormSheetWillPresentNotification"
    static QString didPresentNotification();
    static QString willDismissNotification(); // "FormSheetWillDismissNotification"
    static QString didDismissNotification();

    ViewController* contentViewController() const { return m_content; }
    // Lets the content go (its view out of the sheet, hidden; the controller parentless), so that
    // it outlives the sheet: for a presenter whose content belongs to someone else.
    ViewController* takeContentViewController();
    QSize presentedFormSheetSize() const { return m_size; }
    void setPresentedFormSheetSize(QSize size);
    int shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(int radius);
    bool shouldDismissOnBackgroundViewTap() const { return m_dismissOnTap; }
    void setShouldDismissOnBackgroundViewTap(bool dismiss) { m_dismissOnTap = dismiss; }
    bool shouldCenterVertically() const { return m_centre; }
    void setShouldCenterVertically(bool centre);
    int portraitTopInset() const { return m_topInset; }
    void setPortraitTopInset(int inset);
    FormSheetKeyboardMovement movementWhenKeyboardAppears() const { return m_keyboardMovement; }
    void setMovementWhenKeyboardAppears(FormSheetKeyboardMovement movement);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    // Kept for the settings' sake; the background is drawn without blur.
    int blurRadius() const { return m_blurRadius; }
    void setBlurRadius(int radius) { m_blurRadius = radius; }
    FormSheetTransitionStyle transitionStyle() const { return m_transition; }
    void setTransitionStyle(FormSheetTransitionStyle style) { m_transition = style; }

    // Where the sheet is, in the screen's coordinates.
    QRect sheetFrame() const;
    // The user's tap on the dimmed background: closes the sheet only when it is allowed to.
    bool tapBackground();

    InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;
    InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
    QList<ViewController*> childViewControllers() const override;
    QList<ViewController*> visibleChildViewControllers() const override { return childViewControllers(); }
    void presentationTransitionStep(double progress) override;
    void presentationWillBegin(bool presenting) override;
    void presentationDidEnd(bool presenting) override;

    void layoutSheet();

protected:
    void loadView() override;

private:
    QRect restingFrame() const;

    QPointer<ViewController> m_content;
    QWidget* m_container = nullptr;
    QSize m_size;
    int m_shadowRadius = 2;
    bool m_dismissOnTap = false;
    bool m_centre = true;
    int m_topInset = 66;
    FormSheetKeyboardMovement m_keyboardMovement = FormSheetKeyboardMovement::CenterVertically;
    QColor m_background = QColor(0, 0, 0, 178);
    int m_blurRadius = 0;
    FormSheetTransitionStyle m_transition = FormSheetTransitionStyle::SlideFromTop;
    double m_progress = 1.0;
    QMetaObject::Connection m_keyboardConnection;
};

} // namespace platform
