#pragma once
// Generated pages for the reading-order tests: columns of paragraphs laid out upright in 1024ths of the page (exact in
// single precision), with a seeded jitter, then turned and shuffled into the blocks a recognition service returns.

#include "BlockFixtures.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Tests::BlockSort {

struct PageLine {
    std::string text;
    int paragraph = 0; // lines of one paragraph share a number; numbers rise in reading order
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ColumnShape {
    int left = 64;
    int right = 960;
    int firstTop = 64;
    std::vector<int> paragraphLines; // number of lines of each paragraph
    int lineHeight = 16;
    int lineGap = 6;
    int paragraphGap = 28; // extra space between paragraphs, beside the line gap
    int jitter = 0;        // at most this many 1024ths on every edge
    bool justified = true; // full lines end on the right edge; else a ragged right up to a fifth short
};

class GeneratedPage {
public:
    explicit GeneratedPage(std::uint32_t seed)
        : m_random(seed)
    {
    }

    // Appends a column of paragraphs in reading order; returns the top under its last line.
    int AddColumn(const ColumnShape& shape)
    {
        int top = shape.firstTop;
        for (int lines : shape.paragraphLines) {
            int paragraph = m_nextParagraph++;
            for (int k = 0; k < lines; ++k) {
                bool last = k + 1 == lines;
                int fullWidth = shape.right - shape.left;
                int width = fullWidth;
                if (last)
                    width = fullWidth / 3 + Draw(fullWidth / 3);
                else if (!shape.justified)
                    width = fullWidth - Draw(fullWidth / 5);
                PageLine line;
                line.text = "p" + std::to_string(paragraph) + "l" + std::to_string(k);
                line.paragraph = paragraph;
                line.left = shape.left + Jitter(shape.jitter);
                line.top = top + Jitter(shape.jitter);
                line.width = width + Jitter(shape.jitter);
                line.height = shape.lineHeight + Jitter(shape.jitter);
                m_lines.push_back(line);
                top += shape.lineHeight + shape.lineGap;
            }
            top += shape.paragraphGap;
        }
        return top - shape.paragraphGap;
    }

    // One line across the page, its own paragraph.
    int AddHeading(const std::string& text, int left, int top, int width, int height)
    {
        PageLine line { text, m_nextParagraph++, left, top, width, height };
        m_lines.push_back(line);
        return top + height;
    }

    const std::vector<PageLine>& Lines() const { return m_lines; }

    // The LINE blocks as the service would send them for a page turned by the angle (0, 90 or 270): the inverse of
    // the turn the ordering applies. Shuffled, except that the first line of the page stays first, since the service
    // lists a turned page from its first line and the turn is detected from there; a PAGE block ends the list.
    std::vector<Block> Blocks(int angle)
    {
        std::vector<Block> blocks;
        for (const PageLine& line : m_lines) {
            float l = line.left / 1024.0f;
            float t = line.top / 1024.0f;
            float w = line.width / 1024.0f;
            float h = line.height / 1024.0f;
            if (angle == 90)
                blocks.push_back(LineBlock(line.text, line.text, t, 1.0f - l - w, h, w));
            else if (angle == 270)
                blocks.push_back(LineBlock(line.text, line.text, 1.0f - t - h, l, h, w));
            else
                blocks.push_back(LineBlock(line.text, line.text, l, t, w, h));
        }
        std::shuffle(blocks.begin() + 1, blocks.end(), m_random);
        blocks.push_back(PageBlock());
        return blocks;
    }

private:
    int Draw(int below) { return below > 0 ? static_cast<int>(m_random() % static_cast<std::uint32_t>(below)) : 0; }
    int Jitter(int most) { return most > 0 ? Draw(2 * most + 1) - most : 0; }

    std::mt19937 m_random;
    std::vector<PageLine> m_lines;
    int m_nextParagraph = 0;
};

}
