#pragma once
// The text the text benchmarks lay out: French sentences joined by spaces with a paragraph break after every
// seventh, marked as the result page marks it (the font prefix, a link around every word, confusion marks, the
// reading mark on the word being spoken), at the reader's default settings (Andika, size 30, character, word and
// line spacing 50, wrapped in the portrait page's width).

#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextStyle.h"
#include "Engine/Text/Utf8.h"

#include <string>
#include <vector>

namespace Bench {

class MarkedPage {
public:
    static constexpr float TextWidth = 1080 - 2 * 48;
    static constexpr const char* Font = "Andika\\Andika";
    static constexpr const char* FontFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

    // The plain text, exactly length code points.
    static std::string Shown(size_t length)
    {
        static const char* const sentences[] = {
            "Le petit garçon regardait par la fenêtre de sa chambre pendant que la pluie tombait doucement sur les toits de la ville.",
            "Sa grand-mère lui avait promis qu'ils iraient au bord de la mer dès que le beau temps reviendrait.",
            "Il imaginait déjà les vagues, le sable chaud sous ses pieds et les coquillages brillants qu'il ramasserait sur la plage.",
            "Dans la cuisine, sa mère préparait une tarte aux pommes dont l'odeur sucrée remplissait toute la maison.",
            "Le chat dormait sur le canapé, roulé en boule, sans se soucier du bruit des gouttes contre les carreaux.",
            "Quand l'horloge sonna quatre heures, l'enfant descendit l'escalier en courant pour goûter avec toute la famille.",
            "Son père rentra du travail un peu plus tôt que d'habitude, les bras chargés de livres achetés à la bibliothèque du quartier.",
            "« Voici de quoi lire pendant les vacances », dit-il en souriant, et il posa la pile sur la table en bois.",
            "Le garçon choisit un album où un dragon bleu apprenait à voler au-dessus des montagnes et des forêts profondes.",
            "Il lut la première page à voix haute, lentement, en suivant chaque mot du doigt comme on le lui avait appris à l'école.",
        };
        std::u32string text;
        for (size_t i = 0; text.size() < length; ++i) {
            if (!text.empty())
                text += (i % 7 == 0) ? U"\n" : U" ";
            text += Engine::Utf8::Decode(sentences[(i * 3) % std::size(sentences)]);
        }
        text.resize(length);
        return Engine::Utf8::Encode(text);
    }

    // The shown text split at every single space.
    static std::vector<std::string> Words(const std::string& shown)
    {
        std::vector<std::string> words;
        for (size_t start = 0;;) {
            size_t space = shown.find(' ', start);
            words.push_back(shown.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos)
                return words;
            start = space + 1;
        }
    }

    // The marked source with the reading mark on word spoken.
    static std::string Mark(const std::vector<std::string>& words, size_t spoken)
    {
        std::string out = std::string("<font=\"") + Font + "\">";
        for (size_t i = 0; i < words.size(); ++i) {
            std::string escaped = Engine::RichText::Escape(words[i]);
            std::string piece = i == spoken ? escaped : Confusions(escaped);
            if (i + 1 < words.size())
                piece += " ";
            out += "<link=\"TTC-" + std::to_string(i) + "\">";
            out += i == spoken ? "<style=readingWord:#FFFD54>" + piece + "</style>" : piece;
            out += "</link>";
        }
        return out;
    }

    static Engine::TextStyle Style()
    {
        Engine::TextStyle style;
        style.fontName = Font;
        style.defaultFontName = Font;
        style.fontSize = 30;
        style.characterSpacing = 50;
        style.wordSpacing = 50;
        style.lineSpacing = 50;
        return style;
    }

private:
    // Confusion marks around "ou", "on", "b", "d", "p" and "q", as the reader's confusion setting asks.
    static std::string Confusions(const std::string& word)
    {
        static const char* const groups[] = { "ou", "on", "b", "d", "p", "q" };
        static const char* const colors[] = { "#FFA8A8", "#B3D0EE", "#FFD5B1", "#C2DBBE", "#F0E3AF", "#D5CCFF" };
        std::string out;
        for (size_t i = 0; i < word.size();) {
            bool matched = false;
            for (size_t g = 0; g < std::size(groups) && !matched; ++g) {
                std::string group = groups[g];
                if (word.compare(i, group.size(), group) == 0) {
                    out += std::string("<style=confusion:") + colors[g] + ">" + group + "</style>";
                    i += group.size();
                    matched = true;
                }
            }
            if (!matched)
                out += word[i++];
        }
        return out;
    }
};

}
