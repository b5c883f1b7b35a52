/*
 * Runs the spread storybook on a book read from a remote folder. The constructor gives the base
 * class placeholder data carrying the lesson's display name and turns the lesson's URL into
 * _bookPath; LoadAllContent later reads the book from that path and sets the spreads, the overview
 * and the title image. An empty _bookPath is how the constructor tells LoadAllContent that there
 * is no folder to read.
 */
#include "activities/livestorybook/LiveStorybookActivity.h"

#include "activities/storybook2/LiveStorybookData.h"

#include "app/remote/ContentNetwork.h"

#include "framework/general/Log.h"

namespace Client::Activities::LiveStorybook {

namespace {

Engine::Ref<URLActivityData> UrlDataOf(const ActivityBlueprint& blueprint) {
    auto data = Engine::Cast<URLActivityData>(blueprint.ActivityData);
    // Null data passes through as null, while data of another type throws, so callers have just
    // the null case left to handle.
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

} // namespace

LiveStorybookActivity::LiveStorybookActivity(const ActivityBlueprint& blueprint)
    : Storybook2Activity(blueprint, PlaceholderData(UrlDataOf(blueprint)), true) {
    auto url = UrlDataOf(blueprint);
    if (url && !url->ContentUrl.empty())
        _bookPath = BookFolderAddress(url->ContentUrl);
    else
        Tech::General::Log::Error("#LiveStorybook# The live storybook was given no book address");
}

std::string LiveStorybookActivity::BookFolderAddress(std::string url) {
    url = Remote::ContentNetworkAddress(url, "#LiveStorybook#", "book");
    // An address ending in "books/fox" becomes "books/fox/". An empty one must stay empty, because
    // LoadAllContent tests for that to skip loading.
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

Tech::Flow::Routine LiveStorybookActivity::LoadAllContent() {
    co_yield Storybook2Activity::LoadAllContent();
    // An address that gives no folder was logged when the book was made: nothing is read.
    if (_bookPath.empty())
        co_return;
    auto load = Storybook2::LiveStorybookData::Load(*this, _bookPath);
    co_yield load;
    if (!load->Available() || !load->Value()) {
        SetBookUnavailable();
        co_return;
    }
    Spreads = load->Value()->Spreads;
    InitializeOverview();
    SetTitleImage(load->Value()->TitleImage);
}

} // namespace Client::Activities::LiveStorybook
