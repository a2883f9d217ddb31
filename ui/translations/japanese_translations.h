#pragma once

namespace ruvo {

// Makes Qt's own texts, dates and sizes Japanese whatever the desktop's
// locale: Japanese as the default locale, then Qt's Japanese catalogue and
// ours for what it lacks. Call once, after the application object exists;
// the translators belong to it.
void InstallJapaneseTranslations();

}  // namespace ruvo
