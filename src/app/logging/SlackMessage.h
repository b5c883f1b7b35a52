#pragma once

#include <string>
#include <vector>

namespace Client::Logging {

/// One attachment of a chat message: its text, its title and the address of a picture.
struct SlackMessageAttachment {
    std::string text;
    std::string title;
    std::string image_url;
};

/// A chat message as the chat's webhook takes it. Its marks (`*bold*`) show, as `mrkdwn` says.
struct SlackMessage {
    std::string channel;
    std::string text;
    std::string mrkdwn = "true";
    std::vector<SlackMessageAttachment> attachments;

    /// The message's JSON, its fields and its attachments' fields in the order above.
    std::string Write() const;
};

} // namespace Client::Logging
