/*
 * Parses short documents and compares the resulting records, each a name with an optional text,
 * with the expected list. The cases fix which elements are recorded, which text goes with them and
 * what remains after an error.
 */
#include "promotion/HtmlParser.h"

#include <gtest/gtest.h>

namespace {

// The name appears in the failure message to tell which document went wrong.
struct Document
{
    const char* name;
    const char* xml;
    QList<HtmlElement> records;
};

// No text at all, as opposed to an empty text. <RotatorID/> gets the empty text if a line break
// precedes it, but none if it directly follows the previous record.
const std::optional<QString> none;

TEST(HtmlParserTest, RecordsEachListedElementWithTheWholeTextSeenLastBeforeIt)
{
    const Document documents[] = {
        {"YES between line breaks", "<Settings><ShowAds>\n YES \n</ShowAds></Settings>", {{"ShowAds", "YES"}}},
        {"an escaped ampersand joins the pieces",
         "<s><URLtoOpen>https://example.org/p?a=1&amp;b=2</URLtoOpen></s>",
         {{"URLtoOpen", "https://example.org/p?a=1&b=2"}}},
        {"without text of its own after a line break: the empty text",
         "<s><Campaign>Spring</Campaign>\n<RotatorID/></s>",
         {{"Campaign", "Spring"}, {"RotatorID", ""}}},
        {"without text since the previous record: none", "<s><Campaign>Spring</Campaign><RotatorID/></s>",
         {{"Campaign", "Spring"}, {"RotatorID", none}}},
        {"markup inside does not hide the text", "<s><Campaign>Spring<b/></Campaign></s>", {{"Campaign", "Spring"}}},
        {"a wrapper records its inner elements only",
         "<s><AdSettings><ShowInterval>3</ShowInterval><MaximumOpenTimes>10</MaximumOpenTimes></AdSettings></s>",
         {{"ShowInterval", "3"}, {"MaximumOpenTimes", "10"}}},
        {"other names and case count for nothing", "<s><showads>YES</showads><Other>x</Other></s>", {}},
        {"malformed: the records before the error",
         "<s><ShowAds>YES</ShowAds><Campaign>A</Oops><ShowInterval>3</ShowInterval></s>",
         {{"ShowAds", "YES"}}},
        {"a comment between pieces keeps them one text", "<s><Campaign>Spr<!-- x -->ing</Campaign></s>",
         {{"Campaign", "Spring"}}},
        {"a document type declaration is not read",
         "<!DOCTYPE s [<!ENTITY e \"boom\">]><s><Campaign>&e;</Campaign></s>", {}},
        {"an HTML page", "<html><body><p>Hello<br></p></body></html>", {}},
        {"empty", "", {}},
    };
    for (const Document& d : documents) {
        // A new parser for each document keeps records and text of one case out of the next. A
        // failed comparison doesn't stop the loop.
        HtmlParser parser;
        EXPECT_EQ(parser.parse(QByteArray(d.xml)).elementArray(), d.records) << d.name;
    }
}

} // namespace
