// The table of languages: names as stored, JSON keys, and the members each language reads.
#include "content/language.h"

#include <gtest/gtest.h>

#include "content/localized_text.h"

namespace pl {
namespace {

TEST(LanguageTable, RowsFollowTheEnumAndNamesReadBack) {
  for (std::size_t i = 0; i < kLanguageTable.size(); ++i) {
    const LanguageRow& row = kLanguageTable[i];
    EXPECT_EQ(IndexOf(row.language), i);
    EXPECT_EQ(LanguageFromName(row.name), row.language);
    EXPECT_EQ(LanguageName(row.language), row.name);
  }
  EXPECT_EQ(LanguageFromName("Klingon"), std::nullopt);
  EXPECT_EQ(LanguageFromName("russian"), std::nullopt);  // the store keeps the exact name
}

TEST(LanguageTable, EachLanguageReadsItsOwnMemberAndFallsBackToEnglish) {
  const LocalizedText text{"Hello", "Привет", "Bonjour", "Hallo", "Olá", " "};
  EXPECT_EQ(FieldOf(text, text.Text, Language::English), "Hello");
  EXPECT_EQ(FieldOf(text, text.Text, Language::Russian), "Привет");
  EXPECT_EQ(FieldOf(text, text.Text, Language::French), "Bonjour");
  EXPECT_EQ(FieldOf(text, text.Text, Language::German), "Hallo");
  EXPECT_EQ(FieldOf(text, text.Text, Language::Portuguese), "Olá");
  EXPECT_EQ(ChooseRecordText(Language::Spanish, text), "Hello");  // blank: the English text
  EXPECT_EQ(ChooseRecordText(Language::Russian, text), "Привет");
}

}  // namespace
}  // namespace pl
