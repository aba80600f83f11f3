#pragma once

#include <QString>

#include <optional>

// One record of the promotion settings document: an element's name as written and its text
// (none when no text was seen since the record before).
struct HtmlElement
{
    QString tag;
    std::optional<QString> value;

    friend bool operator==(const HtmlElement&, const HtmlElement&) = default;
};
