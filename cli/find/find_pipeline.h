// find's stages joined: the walk on a thread of its own, searchers on the calling thread and on
// others, the reorder window between them handing their findings to the consumer in order. On
// the calling thread alone, stage after stage, for one searcher or when no other thread can be
// had.
#pragma once

#include <string>
#include <vector>

#include "find/find_consumer.h"
#include "find/reorder_window.h"

namespace morvik::cli {

struct PipelineSettings {
    unsigned searchers;  // 1: no thread but the caller's
    WindowLimits window;
};

// Walks `paths`, searches every file, and hands all to `consumer` in the order of the walk,
// until all is done or the consumer wants no more.
void RunFindPipeline(const std::vector<std::string>& paths, const PipelineSettings& settings,
                     FindConsumer& consumer);

}  // namespace morvik::cli
