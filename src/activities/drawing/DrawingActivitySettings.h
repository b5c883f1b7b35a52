#pragma once

namespace Client::Activities::Drawing {

/// The art class's tuning: its timings are constants of the classes that use them.
struct DrawingActivitySettings {};

} // namespace Client::Activities::Drawing
