#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// The root view of a container controller: it lays its children out again whenever its size
// changes or it is shown.
class ContainerView : public QWidget
{
    Q_OBJECT
public:
    explicit ContainerView(std::function<void()> relayout);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> m_relayout;
};

} // namespace platform
