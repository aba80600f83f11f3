#pragma once

#include "platform/ui/app/StatusBar.h"
#include "platform/ui/containers/ViewController.h"

#include <QRect>
#include <QSize>

#include <optional>

class QAbstractButton;
class ZVGraphView;

namespace platform {
class PopoverController;
}

// The screen a graph is shown on, in landscape over the screen that opened it: on a phone the
// graph across the whole landscape width with a close button, presented modally; on a tablet the
// graph alone in a 700 × 320 popover. The status bar shows light text while a phone's graph is
// shown.
//
// Graphs derive from it: they override viewDidLoad() (calling this one first, which makes graph()),
// fill the graph, and may show the progress overlay while they gather their points. The exercise
// graph is GraphController; a measurement graph is built the same way with its own points.
class ZVGraphController : public platform::ViewController
{
    Q_OBJECT

public:
    static constexpr int kGraphTop = 20;
    static constexpr int kPhoneGraphHeight = 300;
    static constexpr QSize kTabletSize {700, 320}; // the graph, and the popover's content
    static constexpr QRect kCloseButtonFrame {10, 20, 65, 45};

    explicit ZVGraphController(QObject* owner = nullptr);

    // Made when the view loads; none before.
    ZVGraphView* graph() const { return m_graph; }
    // The close button (phones only; none on a tablet or before the view loads).
    QAbstractButton* closeButton() const { return m_closeButton; }
    bool isWeightTracker() const { return m_isWeightTracker; }
    void setIsWeightTracker(bool weightTracker) { m_isWeightTracker = weightTracker; }

    // Shows a graph screen for a presenter, as every graph opens: on a phone presented modally by
    // the presenter with a cross-dissolve; on a tablet in a popover without an arrow, in the
    // presenter's tab bar controller's view (else the window's), centred on the rectangle
    // x = w / 2, y = (w − 700) / 2, 320 × 700, where w is the presenter's view width: for a split
    // view's detail about the middle of the screen. The popover belongs to the presenter and goes
    // away, with the graph, once closed. Returns the graph, which may be refused (the presenter
    // already presents a screen) and deleted: keep it in a QPointer and close() it to take it away.
    // Takes ownership; without a presenter the graph is deleted and none is returned.
    static ZVGraphController* presentGraph(ZVGraphController* graph, platform::ViewController* presenter);
    // The popover the graph is shown in, or none.
    platform::PopoverController* popover() const;

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    // Landscape with the home button on the right.
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

public slots:
    // Takes the screen away (its presenter dismisses it, or its popover closes) and drops every
    // delayed call still pending for it.
    void close();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The landscape the device is held in: home button on the left for a device turned right,
    // otherwise on the right.
    static platform::InterfaceOrientation landscapeFacingDevice();
    // The graph's frame in the screen's view for this device.
    static QRect graphFrame();
    // The progress overlay over the screen while a subclass gathers its points.
    void showProgress();
    void hideProgress();

private:
    ZVGraphView* m_graph = nullptr;
    QAbstractButton* m_closeButton = nullptr;
    bool m_isWeightTracker = false;
    std::optional<platform::StatusBarStyle> m_previousStatusBarStyle;
};
