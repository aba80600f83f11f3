#pragma once

#include "platform/services/HealthPermissionPresenter.h"
#include "platform/ui/containers/ViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

namespace platform {

class Button;
class Switch;

class BarButtonItem;

// The health store's permission sheet: the types the application would write and those it would
// read, each with a switch (all off at first), "Turn All Categories On", "Don't Allow" and
// "Allow". It answers once: Allow with the switches as they are (enabled once one is on), Don't
// Allow with nothing allowed. Deleted without an answer (its window went away) it reports none,
// so the types are asked about again. It never closes itself; its presenter does.
class HealthPermissionViewController : public ViewController
{
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<HealthPermissionAnswer>)>;

    HealthPermissionViewController(const HealthPermissionRequest& request, Done done, QObject* owner = nullptr);
    ~HealthPermissionViewController() override;

    // The user's actions; false for a switch that is not shown or an Allow that is disabled.
    bool tapSwitch(HealthType type, bool share);
    void tapTurnAllCategories();
    bool tapAllow();
    void tapDontAllow();

    // What is shown.
    QStringList writeTitles() const;
    QStringList readTitles() const;
    bool isSwitchOn(HealthType type, bool share) const;
    bool isAllowEnabled() const;
    QString turnAllCategoriesTitle() const;
    bool isAnswered() const { return !m_done; }

    // The sheet's height for its rows, in points.
    int preferredHeight() const;
    // Held upright on a phone, as the platform's own sheet is.
    InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void viewDidLoad() override;

private:
    struct Row
    {
        HealthType type;
        bool share;
        bool on = false;
        QPointer<Switch> toggle;
    };

    Row* row(HealthType type, bool share);
    const Row* row(HealthType type, bool share) const;
    void addSection(QWidget* content, const QString& header, const QList<HealthType>& types, bool share);
    void refresh();
    void finish(std::optional<HealthPermissionAnswer> answer);

    HealthPermissionRequest m_request;
    Done m_done;
    QList<Row> m_rows;
    QPointer<Button> m_turnAll;
    BarButtonItem* m_allow = nullptr;
};

} // namespace platform
