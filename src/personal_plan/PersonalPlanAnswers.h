#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class UserDefaults;
}

// The six answers of the personal plan's questionnaire: each the index of the chosen option,
// kept in the user defaults under its own key until the questionnaire's Cancel or the next plan
// removes it. A missing key is an unanswered question.
class PersonalPlanAnswers
{
public:
    enum Question { Gender, Age, UserType, Goal, Place, Frequency };
    static constexpr int kQuestionCount = 6;
    using Values = std::array<qint64, kQuestionCount>;

    // "Question1Gender" ... "Question6Frequency", in question order.
    static const QStringList& keys();
    // The question's text key ("WGQuestion1" ...) and its info text key (empty for none).
    static QString questionKey(int question);
    static QString infoKey(int question);
    static bool hasInfo(int question) { return !infoKey(question).isEmpty(); }

    // The option texts, localized but for the ages, which read the same in every language.
    static QStringList options(int question);
    // The option at an index, or the empty text for an index outside the options.
    static QString optionText(int question, qint64 index);
    // The fixed English text of an answer for the analytics event; empty outside the options.
    static QString analyticsText(int question, qint64 index);

    static bool allAnswered(const platform::UserDefaults& defaults);
    // The six values; a missing key reads as 0.
    static Values read(const platform::UserDefaults& defaults);
    // Removes the six keys and writes the defaults.
    static void removeAll(platform::UserDefaults& defaults);
};
