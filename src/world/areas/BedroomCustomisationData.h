#pragma once

#include <array>
#include <cstdint>

namespace Client::Areas {

/// The three surfaces of the bedroom a child can choose the look of.
enum class BedroomMaterialCollectionType : int32_t { Bed_Blankets = 0, Walls = 1, Floor = 2 };

/// The child's choice of look for the bedroom's floor, walls and blankets, kept in the
/// account's flags. A surface without a choice keeps the room's own look.
class BedroomCustomisationData {
public:
    static constexpr int32_t NoChoice = -1;

    /// The signed-in account's choice as it is now; no choice at all without an account.
    static BedroomCustomisationData Instance();

    int32_t Choice(BedroomMaterialCollectionType type) const;
    void SetChoice(BedroomMaterialCollectionType type, int32_t index);
    /// Writes every surface's choice to the account's flags.
    void Save() const;

private:
    std::array<int32_t, 3> _choices{NoChoice, NoChoice, NoChoice};
};

} // namespace Client::Areas
