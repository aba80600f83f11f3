#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

enum class ActivityIndicatorStyle { White, WhiteLarge, Gray };

// A spinner that turns while some work is under way: twelve spokes, one brighter turning round on
// the platform clock. Hidden while stopped when it hidesWhenStopped (the default). To
// accessibility an animation named "In progress".
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White,
                                   QWidget* parent = nullptr);
    ~ActivityIndicatorView() override;

    ActivityIndicatorStyle style() const { return m_style; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ActivityIndicatorStyle m_style;
    QColor m_color;
    bool m_hidesWhenStopped = true;
    bool m_animating = false;
    quint64 m_timer = 0;
    int m_phase = 0;
};

} // namespace platform
