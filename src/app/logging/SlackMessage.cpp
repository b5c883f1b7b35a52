/*
 * Turns a chat message and its attachments into compact JSON text.
 */
#include "app/logging/SlackMessage.h"

#include <nlohmann/json.hpp>

namespace Client::Logging {

std::string SlackMessage::Write() const {
    // The ordered type keeps fields as inserted; plain json would sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& attachment : attachments)
        list.push_back(
            {{"text", attachment.text}, {"title", attachment.title}, {"image_url", attachment.image_url}});
    nlohmann::ordered_json message = {
        {"channel", channel}, {"text", text}, {"mrkdwn", mrkdwn}, {"attachments", std::move(list)}};
    return message.dump();
}

} // namespace Client::Logging
