#pragma once

#include "app/AppExerciseActionScreens.h"
#include "core/MainThreadCalls.h"
#include "core/RunState.h"
#include "core/db/DBConnection.h"
#include "core/startup/DBversionChain.h"
#include "core/startup/StartupHost.h"
#include "promotion/MJDetailViewControllerDelegate.h"
#include "promotion/PromotionCheck.h"

#include "platform/services/HealthStore.h"
#include "platform/services/NewsletterSignupDelegate.h"
#include "platform/ui/app/ApplicationDelegate.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/presentation/AlertViewDelegate.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class ExerciseListViewController;
class ExerciseViewController;
class URLCommands;
class WBCSVParser;

namespace platform {
class AlertView;
class NewsletterSignupViewController;
class TableView;
class ViewController;
class Window;
} // namespace platform

// The application delegate: starts the program behind a loading view while the start-up thread
// migrates the database, puts the root screen up on the main thread, answers the life-cycle
// callbacks and owns the run's RunState, the data that outlives a single screen. It is the start-up
// work's host: alerts go into the window's alert queue, the progress overlay covers the window,
// the calorie set-up's weight sheet is a form sheet, and the health-store calls go to the
// platform's health store.
//
// Threads: launch, finishedLoading, activations, alerts and sheets on the main thread; the start-up
// work (loadInBackground) on a thread of its own; the promotion check on a new thread at every
// activation. A URL that arrives before finishedLoading waits for it.
class Tolvane2AppDelegate : public platform::ApplicationDelegate,
                            public StartupHost,
                            public platform::AlertViewDelegate,
                            public platform::NewsletterSignupDelegate,
                            public MJDetailViewControllerDelegate
{
public:
    Tolvane2AppDelegate();
    ~Tolvane2AppDelegate() override;
    Tolvane2AppDelegate(const Tolvane2AppDelegate&) = delete;
    Tolvane2AppDelegate& operator=(const Tolvane2AppDelegate&) = delete;

    // The delegate of this run, for the screens; none before it exists.
    static Tolvane2AppDelegate* shared();
    // The rating prompt's settings; set when the class is first used, before launch.
    static void configureRatingPrompt();

    // Life cycle (resigning, entering the background, returning and terminating do nothing).
    bool applicationDidFinishLaunchingWithOptions(platform::Application* application, const QVariantMap& options) override;
    void applicationDidBecomeActive(platform::Application* application) override;
    bool applicationHandleOpenURL(platform::Application* application, const QUrl& url) override;
    // A link as it was written (the command line, a later start's hand-over): QUrl would lower-case
    // its host, which the commands compare as written. True for the database hand-off.
    bool openURLText(const QString& urlText);
    URLCommands& urlCommands() { return *m_urlCommands; }
    // While a form sheet is shown, what its content supports; otherwise no restriction of our own.
    platform::InterfaceOrientationMask applicationSupportedInterfaceOrientationsForWindow(
        platform::Application* application) override;

    // Start-up: the loading view with its progress overlay, then the start-up thread.
    void startLoading();
    void loadInBackground();
    // Main thread: the root, the loading view removed, steps 25 to 27, then the URLs that waited.
    void finishedLoading();
    bool hasFinishedLoading() const { return m_finishedLoading; }

    // The promotion check (a new thread at every activation, one check at a time) and the
    // campaign pop-up it hands over, shown over the tab shell unless one is on screen already.
    virtual void showAds();
    void presentCampaign(const PromotionCheck::Campaign& campaign);
    void cancelButtonClicked(MJDetailViewController* popup) override;
    // The pop-up handed over last (also after a tap beside it closed it), until the next one.
    MJDetailViewController* adViewController() const;
    // The newsletter sign-up dialog over the root; nothing without a mailing-list account, while
    // one is on screen, and (until the root is shown) it waits for the root.
    void presentNewsletter() override;
    void newsletterSignupDidFinish(platform::NewsletterSignupViewController& dialog) override;
    platform::NewsletterSignupViewController* newsletterInviteWindow() const;

    // The alerts of the start-up work: each button goes to the answer the alert was shown with (the
    // chain's updateExercisesAlertClickedButtonAtIndex, the body tracker's caloriesQuestionAnswered).
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    // StartupHost.
    void showAlert(const QString& title, const QString& message, const QStringList& buttons,
                   std::function<void(int buttonIndex)> answer) override;
    void showProgressOverlay() override;
    void hideProgressOverlay() override;
    void presentWeightSheet() override;
    bool isHealthDataAvailable() override;
    void requestHealthAuthorization(const QSet<HealthType>& toShare, const QSet<HealthType>& toRead,
                                    std::function<void(bool success)> completion) override;
    void queryHealthSamples(HealthType type, HealthUnit unit, qint64 anchor,
                            std::function<void(bool ok, const QList<HealthSample>& samples, qint64 newAnchor)> results)
        override;
    void saveHealthSample(HealthType type, HealthUnit unit, double value, const QDateTime& moment,
                          std::function<void(bool success)> completion) override;

    // The run's shell and its state.
    RunState& runState() { return m_runState; }
    platform::Window* window() const;
    platform::TabBarController* tabController() const { return m_tabController; }
    void setTabController(platform::TabBarController* controller) { m_tabController = controller; }
    // The shell's Exercises root, its tablet detail list (none on a phone) and the "More" list's table.
    ExerciseViewController* exerciseController() const;
    ExerciseListViewController* exerciseList() const;
    platform::TableView* moreTableView() const;
    const platform::HealthStore& healthStore() const { return m_healthStore; }
    QList<TrackerEntryRow> data() { return m_chain.bodyTracker().data(); }
    WBCSVParser* csvParser() const { return m_chain.csvParser(); }
    QStringList allExercisesArray() const { return m_chain.allExercisesArray(); }
    DBConnection& connection() { return m_connection; }
    // The delegate's own connection, silent when the file cannot be opened; the invoker of the
    // catalogue text update opens it before and closes it after.
    bool openDB() { return m_connection.openDB(); }
    void closeDB() { m_connection.closeDB(); }
    // The catalogue text update (CatalogueTextUpdate) on that connection, which it expects open:
    // the update by id of one exercise, and every built-in exercise in the interface language.
    void updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& table, const QString& name, const QString& musclegroup, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& icon, const QString& image, const QString& video,
        const QString& description, const QString& skillLevel, const QString& id);
    void updateAllExercises();
    DBversionChain& chain() { return m_chain; }
    BodyTrackerStartup& bodyTracker() { return m_chain.bodyTracker(); }
    // The loading view and its overlay while start-up runs; none afterwards.
    QWidget* loadingView() const { return m_loadingView; }
    platform::ProgressOverlay* hud() const { return m_hud; }

protected:
    // The window's root once start-up has finished: the tab shell (also kept in tabController).
    virtual platform::ViewController* buildRootController();
    // A URL of the program's scheme, once start-up has finished; the URL commands come here.
    virtual void handleOpenURLCommand(const QUrl& url);

private:
    // Health-store answers arrive on the store's thread; they are dropped once the delegate is going.
    template <typename F>
    auto whileAlive(F call) const;
    platform::ViewController* sheetPresenter() const;

    RunState m_runState;
    AppExerciseActionScreens m_exerciseActionScreens; // what the exercise detail opens
    DBConnection m_connection {DBConnection::OpenReport::None};
    DBversionChain m_chain;
    MainThreadCalls m_main;
    std::unique_ptr<QObject> m_context; // owns the observers and the alert views
    platform::HealthStore m_healthStore;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);

    QPointer<QWidget> m_loadingView;
    QPointer<platform::ProgressOverlay> m_hud;
    bool m_finishedLoading = false;
    QStringList m_waitingURLs;
    QString m_urlText; // the link being handled, as written
    std::unique_ptr<URLCommands> m_urlCommands;
    QHash<platform::AlertView*, std::function<void(int)>> m_alertAnswers;
    QPointer<platform::NewsletterSignupViewController> m_newsletterInviteWindow;
    QPointer<MJDetailViewController> m_adViewController; // owned by m_context while not shown
    bool m_newsletterWaiting = false;

    QPointer<platform::TabBarController> m_tabController;
    QPointer<ExerciseViewController> m_exerciseController;
    QPointer<ExerciseListViewController> m_exerciseList;
};
