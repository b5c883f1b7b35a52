#pragma once

#include "activities/MediaActivityData.h"
#include "activities/storybook2/Storybook2Activity.h"

#include <string>

namespace Client::Activities::LiveStorybook {

/// The spread storybook over a book folder of the content network: the address is the lesson's,
/// the book comes through the device's cache of remote files, and it is read like a curriculum
/// book, without speech bubbles. A folder that gives no book ends the run with a log line.
class LiveStorybookActivity : public Storybook2::Storybook2Activity {
public:
    explicit LiveStorybookActivity(const ActivityBlueprint& blueprint);

    /// The book folder's address, ending in "/": the lesson's whole address, or its path below
    /// the content network's address.
    const std::string& BookPath() const noexcept { return _bookPath; }
    /// A lesson's book address as the folder's: a whole address as it stands, a path below the
    /// content network's address; a path that would leave it, or with no network set, gives none.
    static std::string BookFolderAddress(std::string url);

protected:
    Tech::Flow::Routine LoadAllContent() override;

private:
    std::string _bookPath;
};

} // namespace Client::Activities::LiveStorybook
