#pragma once

#include <QString>

namespace velantro {

// Chinese and Japanese text carries no blanks between words, so a wrapping
// label may break it between any two characters: "マッチン / グ",
// "しますか / ?". withLineBreakHints returns the text with an invisible word
// joiner (U+2060) between the characters that belong together, so a
// word-wrapped label breaks it only where a reader expects a break:
// - between a katakana word and what follows it, and before a katakana word;
// - before a kanji that follows kana (a new word: "名前を / 付けて"), unless
//   the kana is the polite prefix お or ご ("お待ち");
// - in Chinese (text without kana), between any two ideographs;
// - at blanks, as in every language;
// never inside a katakana word or a run of kana, between a kanji and the
// kana that inflect it, before closing or after opening punctuation, around a
// slash ("ON/OFF" in every language), or so that the last line holds a single
// character.
QString withLineBreakHints(const QString& text);

// A label followed by the colon its language writes: the full-width "："
// in Chinese and Japanese ("language" "zh" or "ja"), ": " otherwise. Blanks
// and a colon that the label already ends with are dropped first.
QString withColon(const QString& language, QString label);

// The text without the joiners and no-break blanks that withLineBreakHints adds.
QString withoutLineBreakHints(QString text);

} // namespace velantro
