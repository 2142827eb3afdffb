object CopyFileForm: TCopyFileForm
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Copying installation files'
  ClientHeight = 119
  ClientWidth = 466
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  Position = poDesigned
  Scaled = False
  object UnZipImage: TImage
    Left = 8
    Top = 8
    Width = 48
    Height = 48
    Center = True
    Picture.Data = {
      0954506E67496D61676589504E470D0A1A0A0000000D49484452000000200000
      00200806000000737A7AF4000000564944415478DA63601805640291691AFF91
      F1A803461D30BC1D806E192978401D31A02131A0D141F7043820B981E6965704
      C8FDA72626CB0167174451058F3A60D401A30E1875C0A803461D40B60306B436
      1C05F40200A5DC9EC8BDF162600000000049454E44AE426082}
  end
  object TransferBitmap: TImage
    Left = 8
    Top = 8
    Width = 48
    Height = 48
    Center = True
    Picture.Data = {
      0954506E67496D61676589504E470D0A1A0A0000000D49484452000000200000
      00200806000000737A7AF4000000AF4944415478DA63B872E1C4FF81C40CA30E
      205583884D0F5E4C3307205B12B5E01918E3E293E21006622D8659828C8991A3
      C801F82C20E400621DC140A9E5943A8281DC60C7854975044E07E0B398984488
      4D3F510EC0673935C4C9760039B9806407603390D26C48282D3090EB7B62B321
      A150C0EB006A95032439801E78703B60C0A360C013E18066C3012F880645513C
      E095D1A0A88E07BC4132289A6483A2513A289AE583A66332DA37A415060023FE
      8D868468CD2E0000000049454E44AE426082}
    Visible = False
  end
  object lblCopyFileHeader: TTranslateLabel
    Left = 66
    Top = 8
    Width = 300
    Height = 16
    AutoSize = False
    Caption = 'Processing'
    GLID = 14
  end
  object Panel1: TPanel
    Left = 66
    Top = 26
    Width = 300
    Height = 20
    BevelOuter = bvLowered
    object lblCopyingFile: TLabel
      Left = 4
      Top = 2
      Width = 290
      Height = 16
      AutoSize = False
      Caption = '---'
    end
  end
  object Label2: TTranslateLabel
    Left = 66
    Top = 50
    Width = 300
    Height = 14
    AutoSize = False
    Caption = 'File progress'
    GLID = 15
  end
  object ProgressBar1: TProgressBar
    Left = 66
    Top = 65
    Width = 300
    Height = 12
  end
  object Label3: TTranslateLabel
    Left = 66
    Top = 82
    Width = 300
    Height = 14
    AutoSize = False
    Caption = 'Total progress'
    GLID = 16
  end
  object ProgressBar2: TProgressBar
    Left = 66
    Top = 97
    Width = 300
    Height = 12
  end
  object CancelBtn: TTranslateBitBtn
    Left = 378
    Top = 8
    Width = 80
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    GLID = 6
    OnClick = CancelBtnClick
  end
end
