#ifndef IPGRAPH_ABORTCHECKER_H
#define IPGRAPH_ABORTCHECKER_H

// Asked by the processing pass just before each node runs; true stops the pass with
// UserAbortException.
class AbortChecker
{
public:
    class UserAbortException
    {
    };

    virtual ~AbortChecker() {}
    virtual bool isAborted() = 0;
};

#endif
