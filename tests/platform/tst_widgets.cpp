#include "TestEnv.h"

class TestWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<vqtest::TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }
    void placeholder() { QVERIFY(env->root()); }

private:
    std::unique_ptr<vqtest::TestEnv> env;
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
