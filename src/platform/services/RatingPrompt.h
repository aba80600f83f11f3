#pragma once

#include <QString>

#include <functional>

namespace platform {

// When the rating prompt may come up, set once at start.
struct RatingPromptSettings
{
    bool onlyPromptIfLatestVersion = false; // kept; there is no store here to ask for the latest version
    int usesUntilPrompt = 10;
    double daysUntilPrompt = 3;
    double remindPeriodDays = 2;
    bool promptAgainForNewVersionIfRated = true;
    bool useAlertController = true;
};

// The prompt's texts and, for the answer, the buttons in order: rate, remind, decline.
struct RatingPromptAlert
{
    QString title;
    QString message;
    QString rateButton;
    QString remindButton;
    QString declineButton;
};

class RatingPrompt
{
public:
    enum class Choice
    {
        Rate,
        RemindLater,
        Decline,
    };

    // Shows the prompt as an alert (main thread) and reports the button.
    class Presenter
    {
    public:
        virtual ~Presenter() = default;
        virtual void presentRatingPrompt(const RatingPromptAlert& alert, std::function<void(Choice)> answer) = 0;
    };

    static RatingPrompt& shared();

    void configure(const RatingPromptSettings& settings);
    RatingPromptSettings settings() const { return m_settings; }
    void setPresenter(Presenter* presenter) { m_presenter = presenter; } // not owned

    // One use each: at launch and at every return from the background. Each may bring the prompt.
    void applicationLaunched();
    void applicationWillEnterForeground();

    // The uses counted for the installed version (the user-defaults integer useCountKey()).
    qint64 usesCount() const;
    double daysSinceFirstUse() const;
    bool shouldPromptForRating() const;
    RatingPromptAlert alert() const;
    void promptForRating();
    void handleChoice(Choice choice);
    // Opens this application's store page in the browser.
    void openRatingsPage() const;

    static QString useCountKey();
    void resetForTesting();

private:
    RatingPrompt() = default;
    void countUse();

    RatingPromptSettings m_settings;
    Presenter* m_presenter = nullptr;
    bool m_showing = false;
};

} // namespace platform
