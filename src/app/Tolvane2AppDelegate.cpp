/*
 * Takes the program from launch to its tab shell, and serves the start-up chain with alerts,
 * sheets, progress overlays and health data. Launch puts up a loading view and runs the chain's
 * first part on a thread of its own; finishedLoading() then builds the root, takes the loading
 * view away, runs the chain's main-thread steps and replays links and a newsletter invitation that
 * came too early. m_finishedLoading decides whether those two are handled at once or kept. Health
 * and promotion answers pass through whileAlive(), which the destructor shuts off before it takes
 * anything down.
 */
#include "app/Tolvane2AppDelegate.h"

#include "app/URLCommands.h"

#include "body/BodyViewController.h"
#include "body/WeightTrackerAddEntryViewController.h"
#include "body/WeightTrackerViewController.h"
#include "catalogue/ExerciseListViewController.h"
#include "catalogue/ExerciseViewController.h"
#include "catalogue_content/CatalogueTextUpdate.h"
#include "core/db/LocalWallClock.h"
#include "core/shell/TabBarViewController.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/PatternBackground.h"
#include "history/LogCalendarViewController.h"
#include "history/LogExerciseViewController.h"
#include "plans/ExtrasInstaller.h"
#include "plans/ExtrasViewController.h"
#include "promotion/MJDetailViewController.h"
#include "settings/SettingsViewController.h"
#include "workouts/WorkoutExerciseListViewController.h"
#include "workouts/WorkoutViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AdBannerContainer.h"
#include "platform/services/AnalyticsSession.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/MailingListClient.h"
#include "platform/services/NewsletterSignupViewController.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/RatingPrompt.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/MoreListViewController.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBar.h"
#include "platform/ui/presentation/AlertView.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/PopupPresenter.h"
#include "platform/ui/table/TableView.h"

using platform::ConsoleLog;
using platform::Dispatch;
using platform::NavigationController;
using platform::TableViewStyle;
using platform::UserDefaults;
using platform::ViewController;
using platform::uiText;
using TabRole = TabBarViewController::TabRole;

namespace {

// Hands out a reference to the static pointer itself, so the constructor and destructor assign
// through it. It is null until a delegate has been constructed.
Tolvane2AppDelegate*& sharedDelegate()
{
    static Tolvane2AppDelegate* delegate = nullptr;
    return delegate;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// type added later. The return after it serves only values outside the enumeration.
platform::HealthType platformType(HealthType type)
{
    switch (type) {
    case HealthType::BodyMass: return platform::HealthType::BodyMass;
    case HealthType::BodyFatPercentage: return platform::HealthType::BodyFatPercentage;
    case HealthType::Workout: return platform::HealthType::Workout;
    case HealthType::ActiveEnergyBurned: return platform::HealthType::ActiveEnergyBurned;
    }
    return platform::HealthType::BodyMass;
}

QSet<platform::HealthType> platformTypes(const QSet<HealthType>& types)
{
    QSet<platform::HealthType> out;
    for (HealthType t : types)
        out.insert(platformType(t));
    return out;
}

// Percent values stay fractions on the way through, so a body fat of 18.5 % travels as 0.185 and
// must not be multiplied by 100 here.
platform::HealthUnit platformUnit(HealthUnit unit)
{
    switch (unit) {
    case HealthUnit::Kilogram: return platform::HealthUnit::Kilogram;
    case HealthUnit::Pound: return platform::HealthUnit::Pound;
    case HealthUnit::Percent: return platform::HealthUnit::Percent; // fractions in both
    }
    return platform::HealthUnit::Kilogram;
}

} // namespace

// Answers that arrive on other threads are dropped once the delegate is going.
template <typename F>
auto Tolvane2AppDelegate::whileAlive(F call) const
{
    // The wrapper captures m_alive itself and not the delegate, so the check does not go through
    // `this`. The flag is read once, before the call: it keeps later answers out but does not stop
    // one already running, which is why the destructor also waits. The generic parameter list lets
    // one helper wrap callbacks of different signatures.
    return [alive = m_alive, call = std::move(call)](auto&&... arguments) {
        if (alive->load())
            call(std::forward<decltype(arguments)>(arguments)...);
    };
}

// The chain and the link commands are given a delegate that is still under construction, so their
// constructors may keep the reference but must not call back through it. The delegate registers
// itself as the shared one last, when its members are in place.
Tolvane2AppDelegate::Tolvane2AppDelegate()
    : m_chain(m_connection, *this)
    , m_context(std::make_unique<QObject>())
    , m_urlCommands(std::make_unique<URLCommands>(*this))
{
    configureRatingPrompt();
    sharedDelegate() = this;
}

Tolvane2AppDelegate::~Tolvane2AppDelegate()
{
    // The start-up thread, the promotion thread and health-store answers still on their way end
    // before the state they use goes.
    m_alive->store(false);
    // The wait has to follow the clearing of the flag. The other way round, an answer arriving
    // after the wait would still be let through to a delegate being taken down.
    Dispatch::waitForBackgroundWork();
    m_context.reset(); // observers and alert views, while the answers they look up are still here
    // Only the registered delegate clears the pointer, so one that has been replaced by a later
    // delegate leaves that registration alone.
    if (sharedDelegate() == this)
        sharedDelegate() = nullptr;
}

Tolvane2AppDelegate* Tolvane2AppDelegate::shared() { return sharedDelegate(); }

// Called from the constructor, so the settings are in place before any life-cycle callback runs;
// applicationDidBecomeActive() reads the prompt's count of uses.
void Tolvane2AppDelegate::configureRatingPrompt()
{
    platform::RatingPromptSettings settings;
    settings.onlyPromptIfLatestVersion = false;
    settings.usesUntilPrompt = 10;
    settings.daysUntilPrompt = 3;
    settings.remindPeriodDays = 2;
    settings.promptAgainForNewVersionIfRated = true;
    settings.useAlertController = true;
    platform::RatingPrompt::shared().configure(settings);
}

// Null while there is no application object. startLoading() and finishedLoading() use the window
// without a check, so they may run only while the application and its window exist.
platform::Window* Tolvane2AppDelegate::window() const
{
    platform::Application* app = platform::Application::shared();
    return app ? app->window() : nullptr;
}

// --- Life cycle ---------------------------------------------------------------------------------

bool Tolvane2AppDelegate::applicationDidFinishLaunchingWithOptions(platform::Application* application,
                                                                   const QVariantMap&)
{
    platform::AnalyticsSession::start(); // with crash reports; the key is a setting
    platform::LocalNotificationCenter::shared().registerUserNotificationSettings(
        platform::LocalNotificationCenter::Kind::Alert | platform::LocalNotificationCenter::Kind::Sound);
    ExtrasInstaller::sharedManager();
    // Registered under m_context, whose reset in the destructor ends the observation while the
    // members the handler uses are still there.
    platform::NotificationCenter::defaultCenter().addObserver(
        m_context.get(), BodyTrackerStartup::kCaloriesWeightEntered,
        [this](const platform::Notification& notification) { bodyTracker().receiveNotification(notification); });
    // The loading view goes into the window before the window is made visible, so the first thing
    // on screen is that view and not an empty window.
    startLoading();
    application->window()->makeKeyAndVisible();
    return true;
}

void Tolvane2AppDelegate::startLoading()
{
    platform::Window* w = window();
    auto* loading = new QWidget;
    loading->setObjectName(QStringLiteral("LoadingView"));
    loading->setAccessibleName(QStringLiteral("Loading"));
    PatternBackground::apply(loading);
    w->addLayerWidget(loading, platform::WindowLayer::Content, true); // the window's frame, turning with it
    m_loadingView = loading;
    m_hud = platform::ProgressOverlay::showOn(loading, true);
    // The thread holds a bare `this`. What keeps that valid is the destructor, which waits for
    // background work before any member goes.
    Dispatch::toNewThread([this] { loadInBackground(); }, QStringLiteral("Start-up"));
}

// Runs on the start-up thread, so it must not touch widgets. The run's date is set before the
// chain's work begins, and the rest is posted through m_main because finishedLoading() builds and
// deletes views.
void Tolvane2AppDelegate::loadInBackground()
{
    m_runState.setMyDate(LocalWallClock::now());
    m_chain.runStartupThreadWork();
    m_main.post([this] { finishedLoading(); });
}

void Tolvane2AppDelegate::finishedLoading()
{
    // A second call must not build another root over the running one or repeat the chain's
    // main-thread steps.
    if (m_finishedLoading)
        return;
    // The new root is in place before the loading view is deleted, so the window is not left bare
    // between the two.
    window()->setRootViewController(buildRootController());
    if (m_hud)
        m_hud->hide(true);
    delete m_loadingView.data(); // its overlay with it
    // Set before the chain's steps and the replay below. A link that arrives while they run is
    // then handled directly; with the flag still down it could join a waiting list that has
    // already been emptied.
    m_finishedLoading = true;
    // The banner container is set up and never attached to a screen.
    platform::AdBannerContainer& ads = platform::AdBannerContainer::shared();
    ads.setNetworks({platform::AdBannerContainer::kBannerNetwork});
    ads.setPosition(platform::AdBannerContainer::kPositionBottom);
    ads.setInitialDelaySeconds(2);
    ads.setAdUnitId(platform::ServiceSettings::adUnitId());
    // Needs the root set above, since these steps can ask for the weight sheet and
    // presentWeightSheet() gives up when it finds no screen to show it on.
    m_chain.runMainThreadSteps();
    // The list is moved out first, so m_waitingURLs is already empty while the links are handled,
    // in the order they came.
    const QStringList waiting = std::exchange(m_waitingURLs, {});
    for (const QString& text : waiting) {
        m_urlText = text;
        handleOpenURLCommand(QUrl(text));
        m_urlText.clear();
    }
    // The flag is lowered before the call. m_finishedLoading is true by now, so
    // presentNewsletter() does not raise it again.
    if (std::exchange(m_newsletterWaiting, false))
        presentNewsletter();
}

// --- The tab shell -------------------------------------------------------------------------------

platform::ViewController* Tolvane2AppDelegate::buildRootController()
{
    // The look first: bars take the application-wide appearance when they are made.
    TabBarViewController::applyAppearance();
    // The window's tint before the tabs, so that the selected tab is drawn in it.
    window()->setTintColor(AppLook::accentColor());

    // The six roots, each in its own navigation stack. The calendar takes the first weekday now,
    // so a change of "WeekStart" shows from the next launch.
    auto* exercises = new ExerciseViewController(TableViewStyle::Plain);
    m_exerciseController = exercises;
    const bool sunday = UserDefaults::standard().boolForKey(QStringLiteral("WeekStart"));
    const auto stack = &TabBarViewController::makeTabStack;
    NavigationController* exercisesStack = stack(exercises, TabRole::Exercises);
    NavigationController* workoutsStack = stack(new WorkoutViewController(TableViewStyle::Plain), TabRole::Workouts);
    NavigationController* logsStack = stack(new LogCalendarViewController(sunday), TabRole::Logs);
    NavigationController* settingsStack =
        stack(new SettingsViewController(TableViewStyle::Grouped), TabRole::Settings);
    NavigationController* extrasStack = stack(new ExtrasViewController, TabRole::Extras);
    NavigationController* bodyStack = stack(new BodyViewController(TableViewStyle::Grouped), TabRole::BodyStats);

    auto* tabs = new TabBarViewController;
    // On a tablet five of the stacks become the master side of a split view and Settings stays a
    // plain stack; on a phone all six are tabs themselves. Both branches list the roles in the
    // same order, so a change to one needs the same change in the other.
    if (platform::Device::current().isPad()) {
        auto* allExercises = new ExerciseListViewController;
        // The muscle group is a fixed value and stays untranslated; only the title goes through
        // uiText().
        allExercises->setMuscleGroup(QStringLiteral("All"));
        allExercises->setTitle(uiText("All", "All"));
        // Assigned in this branch only, so users of exerciseList() have to allow for a phone,
        // where no such screen is made here.
        m_exerciseList = allExercises;
        auto* extrasDetail = new platform::TableViewController(TableViewStyle::Grouped);
        extrasDetail->tableView()->setBackgroundBrush(AppLook::listBackground());
        auto* weight = new WeightTrackerViewController(TableViewStyle::Plain);
        weight->setDatabaseRow(MeasurementColumn::Weight);
        weight->setTitle(uiText("Weight", "Weight"));

        struct Split
        {
            NavigationController* master;
            ViewController* detail;
            TabRole role;
        };
        const Split splits[] = {
            {exercisesStack, allExercises, TabRole::Exercises},
            {workoutsStack, new WorkoutExerciseListViewController(TableViewStyle::Plain), TabRole::Workouts},
            {logsStack, new LogExerciseViewController, TabRole::Logs},
            {extrasStack, extrasDetail, TabRole::Extras},
            {bodyStack, weight, TabRole::BodyStats},
        };
        QList<ViewController*> tabletTabs;
        for (const Split& s : splits) {
            auto* detailStack = new NavigationController(s.detail);
            TabBarViewController::setUpTabItem(detailStack, s.role, TabBarViewController::tabTag(s.role));
            detailStack->navigationBar()->setBarTintColor(AppLook::cellBackground());
            auto* split = new platform::SplitViewController;
            split->setViewControllers({s.master, detailStack});
            // The split views are tagged by their place; Extras so shares 3 with Settings.
            TabBarViewController::setUpTabItem(split, s.role, int(tabletTabs.size()));
            // Appended after the tag is taken, so the size counts the splits before this one:
            // Exercises gets 0, Workouts 1, Logs 2, Extras 3 and BodyStats 4.
            tabletTabs << split;
        }
        tabletTabs << settingsStack;
        tabs->setViewControllers(tabletTabs);
    } else {
        tabs->setViewControllers({exercisesStack, workoutsStack, logsStack, extrasStack, bodyStack, settingsStack});
    }

    // The order comes before the selection, so the selected tab is restored among tabs that
    // already stand in their final places.
    tabs->restoreTabOrder();
    tabs->restoreSelectedTab();
    tabs->setCustomizableViewControllers(tabs->viewControllers());
    tabs->tabBar()->setBarTintColor(AppLook::cellBackground());
    // Done before the root reaches the window; sheetPresenter(), presentCampaign() and
    // moreTableView() all depend on the tab controller being known.
    setTabController(tabs);
    return tabs;
}

// Runs at each activation, not just at launch, so the promotion check is repeated every time while
// the stored "NewsletterShown" keeps the invitation to a single attempt.
void Tolvane2AppDelegate::applicationDidBecomeActive(platform::Application*)
{
    // The promotion check does not touch the database, so it need not wait for start-up.
    Dispatch::toNewThread([this] { showAds(); }, QStringLiteral("Promotion"));
    UserDefaults& defaults = UserDefaults::standard();
    // More than 2 means that a count of 3 is the first to qualify.
    if (!defaults.boolForKey(QStringLiteral("NewsletterShown")) && platform::RatingPrompt::shared().usesCount() > 2) {
        platform::Scheduler::main().after(1000, m_context.get(), [this] { presentNewsletter(); });
        // Stored when the invitation is scheduled, not when it appears. A second activation during
        // the delay therefore does not schedule another, and later runs do not ask again whether
        // or not a dialog came up.
        defaults.setBool(QStringLiteral("NewsletterShown"), true);
        defaults.synchronize();
    }
}

// Called on the promotion thread. The campaign comes back through whileAlive(), so one that
// arrives after the destructor has begun is dropped.
void Tolvane2AppDelegate::showAds()
{
    PromotionCheck::run(whileAlive([this](const PromotionCheck::Campaign& campaign) { presentCampaign(campaign); }));
}

MJDetailViewController* Tolvane2AppDelegate::adViewController() const { return m_adViewController; }

void Tolvane2AppDelegate::presentCampaign(const PromotionCheck::Campaign& campaign)
{
    if (m_adViewController && platform::PopupPresenter::isPresented(m_adViewController))
        return; // one pop-up on screen at a time
    // The check does not wait for start-up, so a campaign can be here before the tabs are. It is
    // dropped, not queued; the next activation checks again.
    if (!m_tabController)
        return;
    // What is left at this point is an earlier pop-up that is no longer presented, or null, for
    // which delete does nothing.
    delete m_adViewController.data();
    auto* popup = new MJDetailViewController(m_context.get());
    popup->setDelegate(this);
    popup->setImageURL(campaign.imageURL);
    popup->setUrlString(campaign.link);
    popup->setCampaignString(campaign.campaign);
    m_adViewController = popup;
    platform::PopupPresenter::presentPopupViewController(popup, m_tabController, MJDetailViewController::popupSize());
}

void Tolvane2AppDelegate::cancelButtonClicked(MJDetailViewController* popup)
{
    if (popup == m_adViewController) {
        // Cleared first, so that another tap while the pop-up slides out does not come back to
        // this method.
        popup->setDelegate(nullptr);
        // Forgotten before the dismissal: a campaign arriving during the slide would otherwise
        // make presentCampaign() delete a pop-up that is still to be released by the presenter.
        m_adViewController = nullptr;
        // Released once it has slid out (its tap handler is still running now).
        platform::PopupPresenter::dismissPopupViewController(popup, platform::PopupPresenter::Release::AfterDismissal);
    } else {
        platform::PopupPresenter::dismissPopupViewController(popup);
    }
    ConsoleLog::log(QStringLiteral("cancelButtonClicked"));
}

// The checks are in a deliberate order. Without a configured account nothing is shown or even
// queued, an invitation already on screen stops a second one, and one that comes before the root
// exists only raises m_newsletterWaiting, on which finishedLoading() calls this method again.
void Tolvane2AppDelegate::presentNewsletter()
{
    platform::NewsletterSignupSettings settings;
    settings.title = uiText("LSInviteTitle", "Sign Up Today!");
    settings.firstCopy = uiText("LSInviteFirstCopy", " ");
    settings.secondCopy = uiText("LSInviteSecondCopy",
                                 "We'd love to stay in touch for support, tips, and offers on all of our apps.");
    settings.apiKey = platform::ServiceSettings::mailingListApiKey();
    settings.listId = platform::ServiceSettings::mailingListId();
    settings.endpoint = platform::ServiceSettings::mailingListEndpoint();
    if (!platform::MailingListClient(settings.apiKey, settings.listId, settings.endpoint).isConfigured()) {
        ConsoleLog::log(QStringLiteral("No newsletter invitation: no mailing-list account is configured."));
        return;
    }
    if (m_newsletterInviteWindow && m_newsletterInviteWindow->isShown())
        return; // one invitation at a time
    if (!m_finishedLoading) {
        m_newsletterWaiting = true; // shown over the root once it is there
        return;
    }
    platform::ViewController* presenter = sheetPresenter();
    if (!presenter)
        return;
    auto* dialog = new platform::NewsletterSignupViewController(settings, this);
    m_newsletterInviteWindow = dialog;
    dialog->presentOver(presenter);
}

platform::NewsletterSignupViewController* Tolvane2AppDelegate::newsletterInviteWindow() const
{
    return m_newsletterInviteWindow;
}

void Tolvane2AppDelegate::newsletterSignupDidFinish(platform::NewsletterSignupViewController&)
{
    if (m_newsletterInviteWindow)
        m_newsletterInviteWindow->close();
}

bool Tolvane2AppDelegate::applicationHandleOpenURL(platform::Application*, const QUrl& url)
{
    return openURLText(url.toString(QUrl::FullyEncoded));
}

// The result tells whether the link is a hand-off, not whether its command succeeded. Parsing
// comes first, so a link that has to wait for start-up gets the same answer as one handled at
// once, and text that does not parse never joins the waiting list.
bool Tolvane2AppDelegate::openURLText(const QString& urlText)
{
    const std::optional<URLCommands::Parts> parts = URLCommands::parse(urlText);
    if (!parts) {
        ConsoleLog::log(QStringLiteral("Not a link of the program: %1").arg(URLCommands::loggable(urlText)));
        return false;
    }
    if (!m_finishedLoading) {
        m_waitingURLs << urlText; // the commands need the migrated database and the root
    } else {
        // The exact text travels beside the QUrl, because a round trip through QUrl can change it:
        // a plain space comes back as %20. It is cleared afterwards so that a later direct call of
        // handleOpenURLCommand() does not pick up this link.
        m_urlText = urlText;
        handleOpenURLCommand(QUrl(urlText));
        m_urlText.clear();
    }
    return parts->isHandOff();
}

// Prefers the text left in m_urlText by openURLText() or the replay in finishedLoading(). A direct
// call finds it empty and uses its own argument, fully encoded.
void Tolvane2AppDelegate::handleOpenURLCommand(const QUrl& url)
{
    m_urlCommands->handle(m_urlText.isEmpty() ? url.toString(QUrl::FullyEncoded) : m_urlText);
}

platform::InterfaceOrientationMask Tolvane2AppDelegate::applicationSupportedInterfaceOrientationsForWindow(
    platform::Application* application)
{
    // The content of the topmost form sheet decides which way the window may turn. With no sheet,
    // or a sheet without content, every orientation is allowed.
    if (platform::FormSheetController* sheet = application->window()->topFormSheet())
        if (platform::ViewController* content = sheet->contentViewController())
            return content->supportedInterfaceOrientations();
    return platform::orientation::all();
}

// --- What the start-up work shows ---------------------------------------------------------------

void Tolvane2AppDelegate::showAlert(const QString& title, const QString& message, const QStringList& buttons,
                                    std::function<void(int)> answer)
{
    // Button 0 is the alert's cancel button, as the answers count them.
    auto* alert = new platform::AlertView(title, message, this, buttons.value(0), buttons.mid(1), m_context.get());
    // The click callback brings only the alert and an index, so the answer is kept under the
    // alert's pointer, before the alert is shown. With the buttons "No" and "Yes", "No" goes in as
    // the cancel button and answers 0, "Yes" answers 1.
    m_alertAnswers.insert(alert, std::move(answer));
    // An alert destroyed without a click takes its entry along. Otherwise a later alert at the
    // same address could meet a stale one.
    QObject::connect(alert, &QObject::destroyed, m_context.get(), [this, alert] { m_alertAnswers.remove(alert); });
    alert->show();
}

void Tolvane2AppDelegate::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // take() removes the entry before the answer runs, so an answer runs at most once and can
    // itself call showAlert() without its own entry in the way.
    const std::function<void(int)> answer = m_alertAnswers.take(alertView);
    // Deferred, because the alert may still be in the middle of the call that brought the click
    // here.
    alertView->deleteLater();
    if (answer)
        answer(buttonIndex);
}

// No handle to the overlay is kept. hideProgressOverlay() finds it by the view, so both must name
// the same one.
void Tolvane2AppDelegate::showProgressOverlay() { platform::ProgressOverlay::showOn(window()->view(), true); }

void Tolvane2AppDelegate::hideProgressOverlay() { platform::ProgressOverlay::hideFor(window()->view(), true); }

// Prefers the tab shell and falls back to whatever root the window has. The result is null when
// there is neither, and callers have to check for that.
platform::ViewController* Tolvane2AppDelegate::sheetPresenter() const
{
    if (m_tabController)
        return m_tabController;
    platform::Window* w = window();
    return w ? w->rootViewController() : nullptr;
}

void Tolvane2AppDelegate::presentWeightSheet()
{
    platform::ViewController* presenter = sheetPresenter();
    if (!presenter) {
        ConsoleLog::log(QStringLiteral("The weight sheet needs a root screen to be shown on."));
        return;
    }
    presenter->presentViewController(
        WeightTrackerAddEntryViewController::formSheet(MeasurementColumn::Weight, uiText("Weight", "Weight"), true), true);
    // No turn opens anything under the sheet. The delegate never asked for orientation
    // notifications itself, so it leaves the device's count to the screens that did.
    platform::NotificationCenter::defaultCenter().removeObserver(m_context.get(),
                                                                 platform::Device::orientationDidChangeNotification());
}

// --- The health store ----------------------------------------------------------------------------


bool Tolvane2AppDelegate::isHealthDataAvailable() { return platform::HealthStore::isHealthDataAvailable(); }

// Only success or failure is passed on; the service's error is dropped here. The completion is
// called without a check, so it must hold a function, and it is not called at all once the
// delegate is going.
void Tolvane2AppDelegate::requestHealthAuthorization(const QSet<HealthType>& toShare, const QSet<HealthType>& toRead,
                                                     std::function<void(bool)> completion)
{
    m_healthStore.requestAuthorization(
        platformTypes(toShare), platformTypes(toRead),
        whileAlive([completion](bool success, const std::optional<platform::ServiceError>&) { completion(success); }));
}

void Tolvane2AppDelegate::queryHealthSamples(HealthType type, HealthUnit unit, qint64 anchor,
                                             std::function<void(bool, const QList<HealthSample>&, qint64)> results)
{
    m_healthStore.executeAnchoredQuery(
        platformType(type), anchor, 0,
        whileAlive([results, unit, anchor](const QList<platform::HealthSample>& samples, qint64 newAnchor,
                                           const std::optional<platform::ServiceError>& error) {
            // A failed query gives the caller its own anchor back, so storing the returned anchor
            // does not skip samples that were never delivered.
            if (error) {
                results(false, {}, anchor);
                return;
            }
            QList<HealthSample> found;
            // Samples whose quantity has no value in the wanted unit are left out. The query still
            // counts as a success, so the list may be empty with a true result.
            for (const platform::HealthSample& s : samples)
                if (const std::optional<double> value = s.quantity.valueIn(platformUnit(unit)))
                    found.append({*value, s.startDate});
            results(true, found, newAnchor);
        }));
}

void Tolvane2AppDelegate::saveHealthSample(HealthType type, HealthUnit unit, double value, const QDateTime& moment,
                                           std::function<void(bool)> completion)
{
    // The moment serves as both start and end, which makes the sample a point in time and not a
    // span.
    const auto sample = platform::HealthSample::quantitySample(
        platformType(type), platform::HealthQuantity(value, platformUnit(unit)), moment, moment);
    m_healthStore.saveSample(sample, whileAlive([completion](bool success, const std::optional<platform::ServiceError>&) {
                                 completion(success);
                             }));
}

// --- Run-time state ------------------------------------------------------------------------------

ExerciseViewController* Tolvane2AppDelegate::exerciseController() const { return m_exerciseController; }

ExerciseListViewController* Tolvane2AppDelegate::exerciseList() const { return m_exerciseList; }

platform::TableView* Tolvane2AppDelegate::moreTableView() const
{
    // Null until the tab shell has been built, so callers must check before they reload or restyle
    // the table.
    return m_tabController ? m_tabController->moreListViewController()->tableView() : nullptr;
}

// --- The catalogue text update (nothing in the program runs it) --------------------------------

void Tolvane2AppDelegate::
    updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& table, const QString& name, const QString& musclegroup, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& icon, const QString& image, const QString& video,
        const QString& description, const QString& skillLevel, const QString& id)
{
    // A temporary object does the work over the delegate's own connection and is gone when the
    // call ends. All eleven arguments are strings, so the compiler cannot notice two that have
    // changed places.
    CatalogueTextUpdate(m_connection)
        .updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
            table, name, musclegroup, primaryMuscle, secondaryMuscle, icon, image, video, description, skillLevel,
            id);
}

void Tolvane2AppDelegate::updateAllExercises() { CatalogueTextUpdate(m_connection).updateAllExercises(); }
