/*
 * Checks how a processor ties data sources to node parameters: settings reach the source from the
 * graph document or from dataSourceSettings, and the source then translates parameter values
 * before the node gets them. The fixture loads the data source plug-in ahead of the base set-up.
 * Releases are counted in the log, which shows when a source is kept, replaced or given up.
 */
#include "tests/support/TintwerkTestPaths.h"
#include "tests/ImagePump/processor/ProcessorFixture.h"

#include "DataSourcePlugins/DataSource.h"

class ProcessorDataSources : public ProcessorTest
{
protected:
    void SetUp() override
    {
        testsupport::stagePlugin(std::string(TEST_DATASOURCE_PLUGIN_DIR) + "/libtds_valid.so", dsDir.path(),
                                 "libtds_valid.so");
        // A failed ASSERT leaves SetUp at once, so the base set-up is skipped too. googletest then
        // does not run the test body, which would otherwise use a half-built fixture.
        ASSERT_FALSE(dataSourcePlugins.loadPlugins(dsDir.path()).isError());
        ProcessorTest::SetUp();
    }
    // The count runs over the whole log of the test, so the expected numbers add up from step to
    // step.
    int released() { return log.countContaining("releaseDataSource: releasing data source"); }

    testsupport::PluginDir dsDir{"tintwerk-ds"};
};

TEST_F(ProcessorDataSources, DocumentSettingsReachTheDataSourceAndValuesAreTranslated)
{
    std::vector<std::string> errors;
    ASSERT_TRUE(parse("<ipgraph>\n"
                      "<datasources><source name=\"ds\"><param name=\"gamma\" value=\"2.2\"/></source></datasources>\n"
                      "<node id=\"lut\" type=\"Lut\"><param name=\"width\" value=\"high\" datasource=\"ds\" type=\"int\"/></node>\n"
                      "</ipgraph>",
                      errors))
        << errors.front();
    std::string name;
    DataSource* source = processor->getDataSource(name, "lut", "width");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(name, "ds");
    // Once by the reader, once with the source node's stored values.
    EXPECT_EQ(source->enumerateValues().back(), "gamma=2.2;gamma=2.2;");
    EXPECT_EQ(processor->getDataSource(name, "lut", "height"), nullptr);
    // Sent at once to the source node, translated.
    EXPECT_EQ(boost::any_cast<int>(last("lut", "width")), 2);

    ASSERT_FALSE(processor->setRenderTargets({"lut"}).isError());
    // A value put into the parameter store takes the other route: it is translated when process
    // runs, not when it is stored.
    store->add(ElementIdHashedString("Lut", "lut"),
               std::make_pair(std::string("width"), boost::any(std::string("low"))));
    ASSERT_FALSE(processor->process(ImageDefinition(0, 1)).isError());
    EXPECT_EQ(boost::any_cast<int>(last("lut", "width")), 1);

    processor.reset();
    EXPECT_EQ(released(), 1);
}

TEST_F(ProcessorDataSources, AddingADataSourceTwice)
{
    add("Lut", "lut");
    EXPECT_EQ(processor->addDataSource("Lut", "nope", "width", "a").getMsg(), "Node ID 'nope' not found in the graph");
    EXPECT_EQ(processor->addDataSource("Lut", "lut", "colour", "a").getMsg(),
              "Could not add data source 'a' for node parameter 'colour' of node type 'Lut', because nodes of that "
              "type do not have such a parameter.");
    // Adding the same source name again keeps the existing source, so nothing is released. A
    // different name replaces it, which releases the old one.
    ASSERT_FALSE(processor->addDataSource("Lut", "lut", "width", "a").isError());
    ASSERT_FALSE(processor->addDataSource("Lut", "lut", "width", "a").isError());
    EXPECT_EQ(released(), 0);
    // The settings must be in place before the source is added, since they are handed over in that
    // step.
    dataSourceSettings.add("b", std::make_pair(std::string("k"), std::string("v")));
    ASSERT_FALSE(processor->addDataSource("Lut", "lut", "width", "b").isError());
    EXPECT_EQ(released(), 1);
    std::string name;
    EXPECT_EQ(processor->getDataSource(name, "lut", "width")->enumerateValues().back(), "k=v;");
    EXPECT_EQ(name, "b");
    processor->freeResources();
    EXPECT_EQ(released(), 2);
    // freeResources already gave up the last source, so destroying the processor must not release
    // it a second time.
    processor.reset();
    EXPECT_EQ(released(), 2);
}

TEST_F(ProcessorDataSources, NoDataSourcePluginForTheType)
{
    add("PPass", "p");
    EXPECT_EQ(processor->addDataSource("PPass", "p", "gain", "x").getMsg(),
              "No DataSource plugin found for node type 'PPass', parameter 'gain'");
    std::vector<std::string> errors;
    EXPECT_FALSE(
        parse("<ipgraph>\n<datasources><source name=\"s\"><param name=\"k\" value=\"v\"/></source></datasources>\n"
              "<node id=\"p\" type=\"PPass\"><param name=\"note\" value=\"t\" datasource=\"s\" type=\"string\"/>"
              "</node>\n</ipgraph>",
              errors));
    // The node element is on the third line of the document text. The missing plug-in is reported
    // first, then each setting that could not be delivered.
    const std::vector<std::string> expected{"No DataSource plugin found for node 'PPass', parameter 'note' at line 3",
                                            "missing data source plugin for 'k' 'v'"};
    EXPECT_EQ(errors, expected);
}

// The database password handed to data sources appears in no log line and no message.
TEST_F(ProcessorDataSources, PasswordIsNeverShown)
{
    add("PPass", "p");
    std::vector<std::string> errors;
    EXPECT_FALSE(parse("<ipgraph>\n<datasources><source name=\"s\"><param name=\"pwd\" value=\"s3cret\"/>"
                       "<param name=\"user\" value=\"op\"/></source></datasources>\n"
                       "<node id=\"p\" type=\"PPass\"><param name=\"note\" value=\"t\" datasource=\"s\" type=\"string\"/>"
                       "</node>\n</ipgraph>",
                       errors));
    // Masking depends on the setting's name: the value of pwd is replaced by asterisks, while that
    // of user stays readable for diagnosis.
    const std::vector<std::string> expected{"No DataSource plugin found for node 'PPass', parameter 'note' at line 3",
                                            "missing data source plugin for 'pwd' '***'",
                                            "missing data source plugin for 'user' 'op'"};
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(log.countContaining("s3cret"), 0);
    // The setting is logged when it is sent, even though no plug-in takes it, so the masking has
    // to cover this line as well as the error messages.
    EXPECT_EQ(log.countContaining("Sending 'pwd'='***'"), 1);
}
