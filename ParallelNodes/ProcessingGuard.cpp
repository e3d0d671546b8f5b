/*
 * Runs either the pass-through or the processing step, and logs and wraps a failure of either one.
 */
#include "ParallelNodes/ProcessingGuard.h"

#include <exception>

void guardProcessing(Node& node, bool disabled, const std::function<void()>& passOn, const std::function<void()>& step,
                     const char* loggedFormat, const char* thrownFormat)
{
    try
    {
        // The inner try is needed because an exception thrown by a handler is not caught by its
        // sibling handlers, only by an enclosing try.
        try
        {
            if (disabled)
            {
                passOn();
                return;
            }
            step();
        }
        catch (const std::exception& e)
        {
            // Only ErrorValue leaves a node's processing.
            throw ErrorValue("%s", e.what());
        }
    }
    catch (ErrorValue& e)
    {
        node.logError(loggedFormat, e.getMsg().c_str());
        throw e.propagate(thrownFormat, node.getId().asText().c_str());
    }
}
