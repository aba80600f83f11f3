#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Animation.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {

enum class ProgressOverlayMode { Indeterminate, Determinate, Text };

// A progress overlay over a view or the whole window (Window::view()): a dark box with a spinner
// or a progress ring and texts, in the middle of a layer that takes all input from what is under
// it. It is a child widget of the view it covers and deletes itself once hidden.
class ProgressOverlay : public QWidget
{
    Q_OBJECT
public:
    static ProgressOverlay* showOn(QWidget* view, bool animated);
    // Hides the top overlay of a view; false when it has none.
    static bool hideFor(QWidget* view, bool animated);
    static ProgressOverlay* overlayFor(const QWidget* view);

    ProgressOverlayMode mode() const { return m_mode; }
    void setMode(ProgressOverlayMode mode);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString& text);
    QString detailsLabelText() const { return m_detailsText; }
    void setDetailsLabelText(const QString& text);
    double progress() const { return m_progress; }
    void setProgress(double progress); // 0 to 1
    bool isHiding() const { return m_hiding; }

    void hide(bool animated);
    void hideAfterDelay(bool animated, qint64 delayMSecs);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit ProgressOverlay(QWidget* view);
    void relayout();
    QRect boxRect() const;

    QPointer<QWidget> m_view;
    ProgressOverlayMode m_mode = ProgressOverlayMode::Indeterminate;
    QString m_labelText;
    QString m_detailsText;
    double m_progress = 0.0;
    double m_opacity = 1.0;
    int m_phase = 0;
    bool m_hiding = false;
    QLabel* m_label = nullptr;
    QLabel* m_details = nullptr;
    Scheduler::TimerId m_spinner = 0;
    Animation m_animation;
};

} // namespace platform
