#pragma once

#include "support/TestDatabase.h"
#include "support/UITest.h"

#include "body/BodyViewController.h"
#include "body/MeasurementTexts.h"
#include "body/WeightTrackerAddEntryViewController.h"
#include "body/WeightTrackerViewController.h"
#include "core/db/MeasurementColumn.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/table/TableView.h"

#include <QTimeZone>

#include <memory>

// The body screens on a database of the current form, as the shell puts them into the Body Stats
// tab: on a phone Body Stats at the root of a stack, on a tablet the split view with the weight
// list as its detail. Health store answered "allow" for body mass and body fat, units Kg and
// Centimeter, GMT unless a case says otherwise.
class BodyTrackerTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
        defaults().setString("UnitWeight", "Kg");
        defaults().setString("UnitHeight", "Centimeter");
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
        for (platform::HealthType type : {platform::HealthType::BodyMass, platform::HealthType::BodyFatPercentage}) {
            platform::HealthStore::setAuthorizationForTesting(type, true, true);
            platform::HealthStore::setAuthorizationForTesting(type, false, true);
        }
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    static void useGermanRegion() { platform::CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany)); }

    BodyViewController* showPhone()
    {
        auto* body = new BodyViewController;
        showRoot(new platform::NavigationController(body));
        return body;
    }
    // The tablet's Body Stats split view; the detail list is returned through `detail`.
    BodyViewController* showTablet(WeightTrackerViewController** detail = nullptr)
    {
        startApplication("tablet");
        auto* body = new BodyViewController;
        auto* weight = new WeightTrackerViewController;
        weight->setDatabaseRow(MeasurementColumn::Weight);
        weight->setTitle("Weight");
        auto* split = new platform::SplitViewController;
        split->setViewControllers({new platform::NavigationController(body), new platform::NavigationController(weight)});
        showRoot(split);
        if (detail)
            *detail = weight;
        return body;
    }
    // A list of its own, pushed on a phone as Body Stats pushes it.
    WeightTrackerViewController* showList(MeasurementColumn column, const QString& title)
    {
        auto* list = new WeightTrackerViewController;
        list->setDatabaseRow(column);
        list->setTitle(title);
        showRoot(new platform::NavigationController(list));
        return list;
    }

    static void addEntry(const QString& date, const QString& value, MeasurementColumn column = MeasurementColumn::Weight)
    {
        ASSERT_TRUE(tolvane::test::execute(
            QStringLiteral("INSERT INTO TRACKER (date, %1) VALUES (?, ?)").arg(measurementColumnName(column)), {date, value}));
    }
    static QList<QStringList> stored(MeasurementColumn column)
    {
        return tolvane::test::tableRows(
            QStringLiteral("SELECT date, %1 FROM TRACKER WHERE %1 IS NOT NULL ORDER BY tracker_id").arg(measurementColumnName(column)));
    }

    // The entry sheet on top, or none.
    WeightTrackerAddEntryViewController* sheet()
    {
        platform::FormSheetController* formSheet = window().topFormSheet();
        auto* navigation = formSheet ? qobject_cast<platform::NavigationController*>(formSheet->contentViewController()) : nullptr;
        return navigation ? qobject_cast<WeightTrackerAddEntryViewController*>(navigation->rootViewController()) : nullptr;
    }
    WeightTrackerAddEntryViewController* openSheet(MeasurementColumn column, bool caloriesCheck = false)
    {
        showRoot(new platform::NavigationController(new platform::ViewController));
        window().rootViewController()->presentViewController(
            WeightTrackerAddEntryViewController::formSheet(column, QString(), caloriesCheck), false);
        return sheet();
    }

    // The order of posts of the names, as they come.
    std::shared_ptr<QStringList> recordPosts(const QStringList& names)
    {
        auto posts = std::make_shared<QStringList>();
        for (const QString& name : names)
            platform::NotificationCenter::defaultCenter().addObserver(
                &m_observer, name, [posts](const platform::Notification& n) { *posts << n.name; });
        return posts;
    }

    // Every row's texts (title and detail) of section 0 of a plain table, or of every section.
    static QList<QStringList> rowTexts(platform::TableView* table)
    {
        QList<QStringList> rows;
        for (int s = 0; s < table->numberOfSections(); ++s) {
            for (int r = 0; r < table->numberOfRowsInSection(s); ++r)
                rows << table->textsOfRow(platform::IndexPath::forRow(r, s));
        }
        return rows;
    }

    QList<platform::HealthSample> healthSamples(platform::HealthType type)
    {
        QList<platform::HealthSample> samples;
        platform::HealthStore().executeAnchoredQuery(
            type, 0, 0, [&](const QList<platform::HealthSample>& s, qint64, const std::optional<platform::ServiceError>&) {
                samples = s;
            });
        settle();
        return samples;
    }

    QObject m_observer;
};
