/*
 * Answers which character, link or word lies under a point, by testing the character boxes in text
 * order and deriving link and word from the character hit.
 */
#include "engine/text/TextLayout.h"

namespace Engine::Text {

namespace {
bool Contains(const CharacterInfo& c, glm::vec2 p) {
    // Edges count as inside, so a point on the border of two touching boxes goes to the earlier
    // character.
    return p.x >= c.Left && p.x <= c.Right && p.y >= c.Descender && p.y <= c.Ascender;
}
} // namespace

int TextInfo::FindCharacter(glm::vec2 point) const {
    for (size_t i = 0; i < Characters.size(); ++i) {
        if (Contains(Characters[i], point))
            return static_cast<int>(i);
    }
    return -1;
}

int TextInfo::FindLink(glm::vec2 point) const {
    int at = FindCharacter(point);
    if (at < 0)
        return -1;
    return Characters[at].Link;
}

int TextInfo::FindWord(glm::vec2 point) const {
    int at = FindCharacter(point);
    if (at < 0)
        return -1;
    for (size_t w = 0; w < Words.size(); ++w) {
        if (at >= Words[w].FirstCharacterIndex && at <= Words[w].LastCharacterIndex)
            return static_cast<int>(w);
    }
    return -1;
}

} // namespace Engine::Text
