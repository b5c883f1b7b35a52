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

    /// The book folder's address, ending in "/".
    const std::string& BookPath() const noexcept { return _bookPath; }

protected:
    Tech::Flow::Routine LoadAllContent() override;

private:
    std::string _bookPath;
};

} // namespace Client::Activities::LiveStorybook
