#pragma once

namespace Drive {

/// `book-open PICTURE "WORDS" PICTURE "WORDS"` shows two spreads of a picture book in the page
/// curl, the first open and the second behind it; `book-turn right|left` turns the page.
void RegisterBookCommands();

} // namespace Drive
