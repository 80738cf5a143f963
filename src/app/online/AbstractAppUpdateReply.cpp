#include "app/online/AbstractAppUpdateReply.h"

#include "app/online/AbstractAppUpdateService.h"
#include "utils/core/Log.h"
#include "utils/widgets/WebPages.h"

AbstractAppUpdateReply::AbstractAppUpdateReply(AbstractAppUpdateService* service, UpdateAnswer answer)
    : m_service(service)
    , m_answer(std::move(answer))
{}

void AbstractAppUpdateReply::exec(QWidget* parent)
{
    ASSERT_X_RETURN(m_service);

    m_isExecuting = true;
    const Choice choice = execImpl(parent);
    if (choice == Update)
        ARVO_Brisav4::openWebPage(parent, m_answer.downloadUrl);
    else if (choice != NoChoice && m_service)
        m_service->setSkippedVersion(choice == SkipUpdate ? m_answer.newVersion : QString());
    m_isExecuting = false;
}
