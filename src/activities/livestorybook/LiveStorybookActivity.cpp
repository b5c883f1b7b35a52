#include "activities/livestorybook/LiveStorybookActivity.h"

#include "activities/storybook2/LiveStorybookData.h"

#include "framework/general/Log.h"

namespace Client::Activities::LiveStorybook {

namespace {

Engine::Ref<URLActivityData> UrlDataOf(const ActivityBlueprint& blueprint) {
    auto data = Engine::Cast<URLActivityData>(blueprint.ActivityData);
    if (blueprint.ActivityData && !data)
        ThrowWrongActivityData(*blueprint.ActivityData, typeid(URLActivityData));
    return data;
}

/// The placeholder data of the spread storybook, named as the lesson names the book.
Engine::Ref<Storybook2::Storybook2ActivityData> PlaceholderData(const Engine::Ref<URLActivityData>& url) {
    auto data = Storybook2::Storybook2ActivityData::DefaultStorybook2();
    data->DisplayName = url ? url->DisplayName : std::string();
    return data;
}

/// Names are joined to the folder's address as they stand, so it must end with a separator.
std::string FolderAddress(std::string url) {
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

} // namespace

LiveStorybookActivity::LiveStorybookActivity(const ActivityBlueprint& blueprint)
    : Storybook2Activity(blueprint, PlaceholderData(UrlDataOf(blueprint)), true) {
    if (auto url = UrlDataOf(blueprint))
        _bookPath = FolderAddress(url->ContentUrl);
}

Tech::Flow::Routine LiveStorybookActivity::LoadAllContent() {
    co_yield Storybook2Activity::LoadAllContent();
    if (_bookPath.empty()) {
        Tech::General::Log::Error("#LiveStorybook# The live storybook was given no book address");
        co_return;
    }
    auto load = Storybook2::LiveStorybookData::Load(*this, _bookPath);
    co_yield load;
    if (!load->Available() || !load->Value())
        co_return;
    Spreads = load->Value()->Spreads;
    SetTitleImage(load->Value()->TitleImage);
}

} // namespace Client::Activities::LiveStorybook
