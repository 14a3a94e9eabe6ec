#pragma once
// Sample texts of every script of the table, and a check that one face of a font file draws a text with no missing
// glyph, for the tests of the built-in fonts and of the downloaded bundles.

#include <hb.h>

#include <filesystem>
#include <map>
#include <string>

namespace Tests {

// One text per script, in the languages the supported-language table writes with it. Some Noto script faces leave
// Latin punctuation to the fallback face, so the samples hold the script's own letters and spaces.
inline const std::map<std::string, std::string>& Samples()
{
    static const std::map<std::string, std::string> samples = {
        // French and English: every Latin reading font, the French school cursives included, covers them.
        { "Latn", "The quick brown fox jumps over the lazy dog. Voix ambiguë d'un cœur qui au zéphyr préfère les "
                  "jattes de kiwis. À l'île, Ève mangea du maïs; ça coûte où? Élève, Ça, Être. 0123456789 !?;:()«»" },
        { "Display", "Γαζέες καὶ μυρτιὲς δὲν θὰ βρῶ πιὰ στὸ χρυσαφὶ ξέφωτο. Съешь же ещё этих мягких французских "
                     "булок, да выпей чаю. Ґанок, її, є. Ђурђевак, љубав, његош, ћевап, џем." },
        { "Jpan", "いろはにほへと ちりぬるを、カタカナとひらがなと漢字で日本語の文章を読みます。「ぁ」" },
        { "Arab", "نص حكيم له سر قاطع وذو شأن عظيم مكتوب على ثوب أخضر ومغلف بجلد أزرق. پچژگ ی ک ٹ ڈ ڑ ں ے" },
        { "Devanagari", "नमस्ते दुनिया। ऋषियों को सताने वाले दुष्ट राक्षसों के राजा रावण का सर्वनाश करने वाले विष्णुवतार भगवान श्रीराम" },
        { "Ethiopic", "ሰላም ዓለም። ኢትዮጵያ አማርኛ ቋንቋ" },
        { "Armenian", "Բարեւ աշխարհ։ Ճեպազանգ իսկ Ֆրանսիայում" },
        { "Bengali", "আমার সোনার বাংলা, আমি তোমায় ভালোবাসি। ক্ষ ঞ্জ" },
        { "Simplified Chinese", "我能吞下玻璃而不伤身体。简体中文阅读测试。" },
        { "Traditional Chinese", "我能吞下玻璃而不傷身體。繁體中文閱讀測試。" },
        { "Korean", "다람쥐 헌 쳇바퀴에 타고파. 한국어 읽기" },
        { "Georgian", "გამარჯობა მსოფლიო ქართული ენა" },
        { "Gujarati", "નમસ્તે દુનિયા, ગુજરાતી ભાષા" },
        { "Hebrew", "דג סקרן שט בים מאוכזב ולפתע מצא חברה ײַ װ ױ" },
        { "Kannada", "ನಮಸ್ಕಾರ ಜಗತ್ತು, ಕನ್ನಡ ಭಾಷೆ" },
        { "Malayalam", "നമസ്കാരം ലോകം, മലയാളം ഭാഷ" },
        { "Gurmukhi", "ਸਤਿ ਸ੍ਰੀ ਅਕਾਲ ਦੁਨੀਆ, ਪੰਜਾਬੀ ਭਾਸ਼ਾ" },
        { "Sinhala", "ආයුබෝවන් ලෝකය, සිංහල භාෂාව" },
        { "Tamil", "வணக்கம் உலகம், தமிழ் மொழி" },
        { "Telugu", "నమస్కారం ప్రపంచం, తెలుగు భాష" },
        { "Thai", "สวัสดีชาวโลก ภาษาไทยอ่านง่าย" },
        { "Lao", "ສະບາຍດີໂລກ ພາສາລາວ" },
        { "Khmer", "សួស្តីពិភពលោក ភាសាខ្មែរ" },
    };
    return samples;
}

// Shapes the text with this face alone (no fallback) and returns the characters that came out as the missing glyph.
inline std::string MissingGlyphs(const std::filesystem::path& path, int faceIndex, const std::string& text)
{
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.c_str(), static_cast<int>(text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);

    unsigned count = 0;
    hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    std::string missing;
    bool shaped = hb_face_get_glyph_count(face) > 0;
    for (unsigned i = 0; i < count; ++i) {
        if (glyphs[i].codepoint == 0) {
            size_t start = glyphs[i].cluster;
            size_t end = start + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
            missing += "[" + text.substr(start, end - start) + "]";
        }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return shaped ? missing : "(no glyphs in the file)";
}

}
