/*
 * Runs a table of maker addresses through ProductLink::forAddress and compares each answer with
 * the expected link; an empty expectation stands for an empty optional.
 */
#include "core/ProductLink.h"

#include <gtest/gtest.h>

TEST(ProductLinkTest, TheMakersAddressWithTheProductPathOrNoLinkAtAll)
{
    const struct
    {
        const char* address;
        const char* link; // empty: no link
    } cases[] = {
        {"https://tolvane.example", "https://tolvane.example/shortlink/pro"},
        {"https://tolvane.example/", "https://tolvane.example/shortlink/pro"},
        {" https://tolvane.example/site// ", "https://tolvane.example/site/shortlink/pro"},
        {"http://tolvane.example?campaign=1#top", "http://tolvane.example/shortlink/pro"},
        {"", ""},
        {"tolvane.example", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"https://", ""},
        {"https://exa mple.com", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<QUrl> link = ProductLink::forAddress(QString::fromUtf8(c.address));
        // The two outcomes are checked apart: value_or(QUrl()) turns a missing link into an empty
        // text, so the comparison alone could not tell no link from an empty one.
        if (QString(c.link).isEmpty())
            EXPECT_FALSE(link.has_value()) << link->toString().toStdString();
        else
            EXPECT_EQ(link.value_or(QUrl()).toString(), QString(c.link));
    }
}
